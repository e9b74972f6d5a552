#pragma once

#include <vector>

#include "app/document/CalcDataGeneralI.h"
#include "trackbase/TrackDataI.h"

// The one value a palette colours a drawn run of points by: the palette's parameter over the
// run, aggregated as the palette says (minimum, average or maximum). Time spans under 1e-6
// (in seconds or hours) count as 1e-6 where they divide. Holds references: the track and its
// calculated data outlive it.
class ValueGetter
{
public:
    ValueGetter(const TrackDataI& points, const CalcDataGeneralI& calculated, int parameterCode,
                int aggregateCode);

    // 0 for an empty run, one with an index outside the track, and an unknown parameter.
    double ValueOf(const std::vector<int>& indices) const;

private:
    double Speed(const std::vector<int>& indices) const;
    double GpsSpeed(const std::vector<int>& indices) const;
    double Elevation(const std::vector<int>& indices) const;
    double Steepness(const std::vector<int>& indices) const;
    double Heading(const std::vector<int>& indices) const;
    // The mean over all points but the last; 0 for fewer than two points.
    template <class Read>
    double MeanButLast(const std::vector<int>& indices, Read read) const;
    double Seconds(int from, int to) const;

    const TrackDataI& m_points;
    const CalcDataGeneralI& m_calculated;
    int m_parameter;
    int m_aggregate;
};
