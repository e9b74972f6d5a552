/*
 * Works out a point to add between two neighbours: the clicked place gives one fraction, which
 * sets position and time alike, and the time then gives the index. Nothing here changes a track;
 * the caller inserts the result.
 */
#include "app/mapview/mouse/PointInsertion.h"

#include <algorithm>
#include <cmath>

#include "trackbase/TrackData.h"

namespace PointInsertion {

namespace {

// The fraction of q between a and b on one axis; -1 unless strictly between distinct values.
double AxisFraction(double a, double b, double q)
{
    // A true fraction is above 0, so -1 can mean none; the first test also avoids dividing by
    // almost zero.
    if (std::abs(b - a) < 1e-10 || q <= std::min(a, b) || q >= std::max(a, b))
        return -1;
    return (q - a) / (b - a);
}

}  // namespace

double Fraction(const TrackPoint& p1, const TrackPoint& p2, const GeoPoint& q)
{
    const double tx = AxisFraction(p1.position.x, p2.position.x, q.first);
    const double ty = AxisFraction(p1.position.y, p2.position.y, q.second);
    // For example, 0.2 along x and 0.4 along y give 0.3.
    if (tx > 0 && ty > 0)
        return (tx + ty) / 2;
    if (tx > 0)
        return tx;
    if (ty > 0)
        return ty;
    return 0.5;
}

TrackPoint Interpolate(const TrackPoint& p1, const TrackPoint& p2, const GeoPoint& q)
{
    const double t = Fraction(p1, p2, q);
    TrackPoint point;
    // The point lies on the line between the neighbours, not at q, which only sets the fraction.
    point.position = p2.position * t + p1.position * (1 - t);
    // As the time: only between two that are known.
    if (!p1.HasElevation() || !p2.HasElevation())
        point.ClearElevation();
    if (!p1.time.IsNull() && !p2.time.IsNull()) {
        point.time =
            Time::TimeSeconds(t * p2.time.GetAbsSeconds() + (1 - t) * p1.time.GetAbsSeconds());
    }
    point.SetMode(TrackPointStatus::MODE_INSERTED, true);
    return point;
}

int InsertionIndex(const TrackData& points, int first, int second, const Time& time)
{
    if (time.IsNull())
        return second;
    // With ends 4 and 7 and a time between those of points 5 and 6, this gives 6. Points without a
    // time are passed over.
    for (int index = first + 1; index < second; ++index) {
        const Time& other = points.GetTrackPoint(index).time;
        if (!other.IsNull() && other > time)
            return index;
    }
    return second;
}

}  // namespace PointInsertion
