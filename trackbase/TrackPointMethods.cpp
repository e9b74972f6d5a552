/*
 * Measures distance, speed, acceleration and heading between track points as if the ground around
 * them were flat. FlatDelta turns two positions into an east-north pair in degrees of latitude;
 * distances and vectors scale it to km, headings read its angle, and speeds divide the scaled
 * result by hours. Accelerations compare the speeds of two consecutive legs and convert km/h to
 * m/s by the factor 3.6. No state is kept between calls, and a speed or acceleration over a time
 * span that is not positive comes out as zero.
 */
#include "trackbase/TrackPointMethods.h"

#include <cmath>

#include "external/math/TMath.h"

namespace {

using Math = TMath<double>;

// The longitude difference taken the short way round, in [-180, 180].
double LongitudeDelta(double from, double to)
{
    // The remainder to the nearest multiple of 360 picks the short way: from 179 to -179 the plain
    // difference is -358, the result 2.
    return std::remainder(to - from, 360.0);
}

// The east and north extents from a to b in degrees of latitude.
TVector2<double> FlatDelta(const TrackPoint& a, const TrackPoint& b)
{
    // The mean latitude makes the measure symmetric: swapping a and b only flips the signs. At 60
    // degrees the cosine is 0.5, so a degree of longitude counts half.
    const double meanLatitude = (a.position.y + b.position.y) / 2 * Math::DEG_TO_RAD;
    return TVector2<double>(LongitudeDelta(a.position.x, b.position.x) * std::cos(meanLatitude),
                            b.position.y - a.position.y);
}

double Seconds(const TrackPoint& from, const TrackPoint& to)
{
    return (to.time - from.time).GetInSeconds();
}

}  // namespace

bool TrackPointMethods::IsTimeLess(const TrackPoint& a, const TrackPoint& b)
{
    return a.time < b.time;
}

bool TrackPointMethods::IsTimeEqual(const TrackPoint& a, const TrackPoint& b)
{
    return a.time == b.time;
}

double TrackPointMethods::GetRoughDist(const TrackPoint& a, const TrackPoint& b)
{
    return FlatDelta(a, b).Length() * KM_PER_DEGREE;
}

TVector2<double> TrackPointMethods::GetVector(const TrackPoint& a, const TrackPoint& b)
{
    return FlatDelta(a, b) * KM_PER_DEGREE;
}

double TrackPointMethods::GetSpeed(const TrackPoint& a, const TrackPoint& b)
{
    const double hours = Seconds(a, b) / 3600;
    return hours > 0 ? GetRoughDist(a, b) / hours : 0;
}

TVector2<double> TrackPointMethods::GetSpeedV(const TrackPoint& a, const TrackPoint& b)
{
    const double hours = Seconds(a, b) / 3600;
    return hours > 0 ? GetVector(a, b) * (1 / hours) : TVector2<double>();
}

double TrackPointMethods::GetAccel(const TrackPoint& a, const TrackPoint& b, const TrackPoint& c)
{
    const double half = Seconds(a, c) * 0.5;
    // Negated so that a NaN would also take this exit.
    if (!(half > 0))
        return 0;
    // Each leg's speed is taken as that of its midpoint, and the two midpoints lie half the a-c
    // time apart. Two legs of 10 s at 36 and 72 km/h give (20 - 10) / 10 = 1 m/s².
    return (GetSpeed(b, c) / 3.6 - GetSpeed(a, b) / 3.6) / half;
}

TVector2<double> TrackPointMethods::GetAccelV(const TrackPoint& a, const TrackPoint& b,
                                              const TrackPoint& c)
{
    const double half = Seconds(a, c) * 0.5;
    if (!(half > 0))
        return TVector2<double>();
    // Subtracting vectors also catches a change of direction: a turn at constant speed gives 0 in
    // GetAccel but not here.
    return (GetSpeedV(b, c) - GetSpeedV(a, b)) * (1 / (3.6 * half));
}

double TrackPointMethods::GetAccelTang(const TrackPoint& a, const TrackPoint& b,
                                       const TrackPoint& c)
{
    double along = 0;
    double across = 0;
    SplitAccelOf(GetSpeedV(a, b), GetAccelV(a, b, c), along, across);
    return along;
}

double TrackPointMethods::GetAccelNorm(const TrackPoint& a, const TrackPoint& b,
                                       const TrackPoint& c)
{
    double along = 0;
    double across = 0;
    SplitAccelOf(GetSpeedV(a, b), GetAccelV(a, b, c), along, across);
    return across;
}

void TrackPointMethods::SplitAccelOf(const TVector2<double>& velocity,
                                     const TVector2<double>& accel, double& along, double& across)
{
    const double length = velocity.Length();
    // A near-zero velocity has no usable direction, and dividing by its length would blow up
    // rounding noise.
    if (!(length > Math::ZERO_TOLERANCE)) {
        along = accel.Length();
        across = 0;
        return;
    }
    const TVector2<double> direction = velocity * (1 / length);
    along = accel.Dot(direction);
    // What remains after removing the along part is perpendicular to it. Its length has no sign,
    // so left and right turns look alike. Velocity (0, 36) with acceleration (3, 4) gives along 4
    // and across 3.
    across = (accel - direction * along).Length();
}

double TrackPointMethods::GetSatelliteAccel(const TrackPoint& a, const TrackPoint& b)
{
    const double seconds = Seconds(a, b);
    if (!a.HasGpsSpeed() || !b.HasGpsSpeed() || !(seconds > 0))
        return 0;
    return (b.GetGpsSpeed() - a.GetGpsSpeed()) / 3.6 / seconds;
}

double TrackPointMethods::GetHeading(const TrackPoint& a, const TrackPoint& b)
{
    // A heading depends only on the ratio of the extents, so the scaling to km is left out.
    return GetHeadingOf(FlatDelta(a, b));
}

double TrackPointMethods::GetHeadingOf(const TVector2<double>& eastNorth)
{
    if (eastNorth.x == 0 && eastNorth.y == 0)
        return 0;
    // atan2 counts counterclockwise from east, a heading clockwise from north. Due west is 90 -
    // 180 = -90, which becomes 270.
    double heading = 90 - std::atan2(eastNorth.y, eastNorth.x) * Math::RAD_TO_DEG;
    if (heading < 0)
        heading += 360;
    return heading < 360 ? heading : 0;  // a tiny negative angle can round up to 360
}

TVector3<double> TrackPointMethods::Interpolate(const TrackPoint& a, const TrackPoint& b,
                                                const Time& t)
{
    const double span = Seconds(a, b);
    if (span == 0)
        return a.position;
    const double fraction = (t - a.time).GetInSeconds() / span;
    // Times outside the leg stick to its ends, so nothing is extrapolated.
    if (fraction <= 0)
        return a.position;
    if (fraction >= 1)
        return b.position;
    // The x computed here is replaced below: halfway from 179 to -179 it would be 0 instead of
    // 180.
    TVector3<double> position = a.position + (b.position - a.position) * fraction;
    // Across the antimeridian the way between them is the short one.
    position.x =
        std::remainder(a.position.x + LongitudeDelta(a.position.x, b.position.x) * fraction, 360.0);
    return position;
}
