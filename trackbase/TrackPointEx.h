/*
 * Joins a point and its calculated values in one object by inheriting both, so that it can be used
 * wherever a TrackPoint is expected.
 */
#pragma once

#include "trackbase/CalcTrackParams.h"
#include "trackbase/TrackPoint.h"

// A point together with the values calculated for it.
class TrackPointEx : public TrackPoint, public CalcTrackParams
{
public:
    TrackPointEx() = default;
    TrackPointEx(const TVector3<double>& position, const Time& time) : TrackPoint(position, time) {}
    // Not explicit, so a plain point converts implicitly.
    TrackPointEx(const TrackPoint& point) : TrackPoint(point) {}
    TrackPointEx(const TrackPoint& point, const CalcTrackParams& params)
        : TrackPoint(point), CalcTrackParams(params)
    {}

    void SetCalculated(const CalcTrackParams& params)
    {
        // The cast limits the assignment to the calculated part; the point stays as it was.
        static_cast<CalcTrackParams&>(*this) = params;
    }
};
