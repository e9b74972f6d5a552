#pragma once

#include <vector>

#include "app/document/model/CalcDataGeneralI.h"
#include "trackbase/TrackDataI.h"

// The one value a palette colours a drawn run of points by: the palette's parameter over the
// run, aggregated as the palette says (minimum, average or maximum). Time spans under 1e-6
// (in seconds or hours) count as 1e-6 where they divide. Elevation and steepness use only the
// points that have an elevation; a run where none has one has no value, NaN, which the colour
// mixer draws in its colour of no value rather than as the lowest. Holds references: the
// track and its calculated data outlive it.
class ValueGetter
{
public:
    ValueGetter(const TrackDataI& points, const CalcDataGeneralI& calculated, int parameterCode,
                int aggregateCode);

    // 0 for an empty run, one with an index outside the track, and an unknown parameter.
    double ValueOf(const std::vector<int>& indices) const;
    // The same for the run of every index from first to last, which a track's walk gives
    // without listing them when no invalid point lies between.
    double ValueOfRange(int first, int last) const;

private:
    struct IndexRange;
    // A value read from the calculated record of a run's point k.
    template <class Read>
    double Param(const std::vector<int>& indices, std::size_t k, Read read) const;
    template <class Read>
    double Param(const IndexRange& range, std::size_t k, Read read) const;
    template <class Indices>
    double ValueOfRun(const Indices& indices) const;
    template <class Indices>
    double Speed(const Indices& indices) const;
    template <class Indices>
    double GpsSpeed(const Indices& indices) const;
    // The first and last positions k of the run whose points have an elevation; false when
    // none has.
    template <class Indices>
    bool FindElevations(const Indices& indices, std::size_t& first, std::size_t& last) const;
    template <class Indices>
    double Elevation(const Indices& indices) const;
    template <class Indices>
    double Steepness(const Indices& indices) const;
    template <class Indices>
    double Heading(const Indices& indices) const;
    // The mean over all points but the last; 0 for fewer than two points.
    template <class Indices, class Read>
    double MeanButLast(const Indices& indices, Read read) const;
    double Seconds(int from, int to) const;

    const TrackDataI& m_points;
    const CalcDataGeneralI& m_calculated;
    int m_parameter;
    int m_aggregate;
};
