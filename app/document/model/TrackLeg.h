#pragma once

#include "external/math/TVector2.h"
#include "trackbase/CalcTrackParams.h"
#include "trackbase/TrackData.h"

// The way from one point to another, measured once: the east-north displacement in km, its
// length, heading, climb and duration. The full calculation of a track meets every leg twice (as
// the way into one point and out of the one before), so it keeps the last leg it measured.
struct TrackLeg
{
    TVector2<double> eastNorth;  // km
    double km = 0;
    double heading = 0;  // degrees in [0, 360)
    double climb = 0;    // metres up; 0 unless both points have an elevation
    double seconds = 0;

    static TrackLeg Measure(const TrackPoint& from, const TrackPoint& to);
    // km/h; 0 (the zero vector) unless the leg takes time.
    double Speed() const;
    TVector2<double> Velocity() const;
};

// Measures legs between points of one track, reusing the last one measured.
class TrackLegCache
{
public:
    explicit TrackLegCache(const std::vector<TrackPoint>& points) : m_points(points) {}

    TrackLeg Get(int from, int to);

private:
    const std::vector<TrackPoint>& m_points;
    int m_from = -1;
    int m_to = -1;
    TrackLeg m_leg;
};

// The leg into a point: leg lengths (metres, in space with the climb), speed and heading of
// the record.
void SetLegValues(const TrackLeg& in, CalcTrackParams& params);
// The four accelerations of the point between the legs in and out; secondsAcross is the time
// from the start of in to the end of out. All 0 when either leg takes no time.
void SetAccelerations(const TrackLeg& in, const TrackLeg& out, double secondsAcross,
                      CalcTrackParams& params);
