// Liang-Barsky clipping: the segment is a + t (b - a) for t in [0, 1]; each box edge narrows
// the range of t that lies on its inner side.
#include "external/math/ClipLine.h"

#include <algorithm>
#include <cmath>

namespace {

struct ParameterRange
{
    double enter = 0;
    double leave = 1;
};

// Narrows the range by one edge, whose inner side is where p * t <= q. False when nothing is
// left.
bool NarrowByEdge(double p, double q, ParameterRange& range)
{
    if (p == 0)
        return q >= 0;  // parallel to the edge: wholly inside or wholly outside
    const double t = q / p;
    if (p < 0)
        range.enter = std::max(range.enter, t);
    else
        range.leave = std::min(range.leave, t);
    return range.enter <= range.leave;
}

bool IsFinite(const TVector2<double>& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Rounding can put a computed end a hair outside the box it was clipped to.
TVector2<double> ClampToBox(const TVector2<double>& v, const TAABox2<double>& box)
{
    return TVector2<double>(std::clamp(v.x, box.min.x, box.max.x),
                            std::clamp(v.y, box.min.y, box.max.y));
}

}  // namespace

IntxnResult2 ClipLine(const TAABox2<double>& box, TVector2<double>& a, TVector2<double>& b)
{
    if (!IsFinite(a) || !IsFinite(b) || !IsFinite(box.min) || !IsFinite(box.max))
        return INTXN_NONE;
    if (box.min.x > box.max.x || box.min.y > box.max.y)
        return INTXN_NONE;
    const TVector2<double> d = b - a;
    ParameterRange range;
    if (!NarrowByEdge(-d.x, a.x - box.min.x, range) || !NarrowByEdge(d.x, box.max.x - a.x, range) ||
        !NarrowByEdge(-d.y, a.y - box.min.y, range) || !NarrowByEdge(d.y, box.max.y - a.y, range))
        return INTXN_NONE;

    const bool startCut = range.enter > 0;
    const bool endCut = range.leave < 1;
    const TVector2<double> start = a;
    if (startCut)
        a = ClampToBox(start + range.enter * d, box);
    if (endCut)
        b = ClampToBox(start + range.leave * d, box);
    if (startCut)
        return endCut ? INTXN_CROSSES : INTXN_ENTERS;
    return endCut ? INTXN_LEAVES : INTXN_INSIDE;
}
