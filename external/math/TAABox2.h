#pragma once

#include "external/math/TVector2.h"

// An axis-aligned 2-D box: the minimum corner, then the maximum corner. In geographic use
// (minimum longitude, minimum latitude) and (maximum longitude, maximum latitude); all four
// components 0, as a default-made box has them, mark bounds not computed yet.
template <typename Real>
struct TAABox2
{
    TVector2<Real> min;
    TVector2<Real> max;

    TAABox2() = default;
    TAABox2(const TVector2<Real>& minCorner, const TVector2<Real>& maxCorner)
        : min(minCorner), max(maxCorner)
    {}
};
