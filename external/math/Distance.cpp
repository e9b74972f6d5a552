/*
 * Both distance functions first find the closest point of the segment and measure from there.
 */
#include "external/math/Distance.h"

#include <algorithm>
#include <cmath>

namespace Distance {

namespace {

TVector2<double> ClosestOnSegment(const TVector2<double>& p, const TVector2<double>& a,
                                  const TVector2<double>& b)
{
    const TVector2<double> d = b - a;
    const double lengthSq = d.SquaredLength();
    // Without this, a segment of zero length would divide 0 by 0.
    if (lengthSq == 0)
        return a;
    // For p (13, 4) and the segment (0, 0)-(10, 0), 130 / 100 is clamped to 1, the end b.
    const double t = std::clamp((p - a).Dot(d) / lengthSq, 0.0, 1.0);
    return a + t * d;
}

}  // namespace

double PtToLineSq(const TVector2<double>& p, const TVector2<double>& a, const TVector2<double>& b)
{
    return (p - ClosestOnSegment(p, a, b)).SquaredLength();
}

double PtToLineEx(const TVector2<double>& p, const TVector2<double>& a, const TVector2<double>& b,
                  TVector2<double>& closest)
{
    closest = ClosestOnSegment(p, a, b);
    return (p - closest).Length();
}

}  // namespace Distance
