#pragma once

#include "external/math/TVector2.h"
#include "external/math/TVector3.h"
#include "trackbase/TrackPoint.h"

// Geometry on pairs and triples of points over a local flat approximation of the Earth (one
// degree of latitude is 10000/90 km; east extents shrink with the cosine of the mean
// latitude). Longitude differences are taken the short way round, so the antimeridian is no
// seam. Time differences are the later argument's time minus the earlier one's.
class TrackPointMethods
{
public:
    TrackPointMethods() = delete;

    static constexpr double KM_PER_DEGREE = 10000.0 / 90.0;

    static bool IsTimeLess(const TrackPoint& a, const TrackPoint& b);
    static bool IsTimeEqual(const TrackPoint& a, const TrackPoint& b);

    // km.
    static double GetRoughDist(const TrackPoint& a, const TrackPoint& b);
    // The displacement from a to b in km: east, north.
    static TVector2<double> GetVector(const TrackPoint& a, const TrackPoint& b);
    // km/h; 0 (or the zero vector) when b is not later than a.
    static double GetSpeed(const TrackPoint& a, const TrackPoint& b);
    static TVector2<double> GetSpeedV(const TrackPoint& a, const TrackPoint& b);
    // m/s² at b: the change of speed from leg a-b to leg b-c over half the time from a to c;
    // 0 (or the zero vector) when c is not later than a.
    static double GetAccel(const TrackPoint& a, const TrackPoint& b, const TrackPoint& c);
    static TVector2<double> GetAccelV(const TrackPoint& a, const TrackPoint& b,
                                      const TrackPoint& c);
    // The acceleration along the direction of leg a-b; its whole length when a-b has no speed.
    static double GetAccelTang(const TrackPoint& a, const TrackPoint& b, const TrackPoint& c);
    // The acceleration across the direction of leg a-b; 0 when a-b has no speed.
    static double GetAccelNorm(const TrackPoint& a, const TrackPoint& b, const TrackPoint& c);
    // m/s² from the receiver's speeds; 0 unless both have one and b is later than a.
    static double GetSatelliteAccel(const TrackPoint& a, const TrackPoint& b);
    // Degrees clockwise from north in [0, 360); 0 for two equal positions.
    static double GetHeading(const TrackPoint& a, const TrackPoint& b);

    // The same values from legs already measured, for callers that reuse one leg for two
    // points. The heading of an east-north displacement (any scale); 0 for the zero vector.
    static double GetHeadingOf(const TVector2<double>& eastNorth);
    // An acceleration split along and across the direction of a velocity; without a direction
    // the whole length counts as along.
    static void SplitAccelOf(const TVector2<double>& velocity, const TVector2<double>& accel,
                             double& along, double& across);
    // The position at time t on the straight line from a to b: a's before a and when both
    // have the same time, b's after b.
    static TVector3<double> Interpolate(const TrackPoint& a, const TrackPoint& b, const Time& t);
};
