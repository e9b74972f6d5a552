#pragma once

#include <limits>

// Constants of one floating-point type. Static and read-only; safe from any thread.
template <typename Real>
struct TMath
{
    static constexpr Real PI = static_cast<Real>(3.14159265358979323846264338327950288L);
    static constexpr Real HALF_PI = PI / 2;
    static constexpr Real DEG_TO_RAD = PI / 180;
    static constexpr Real RAD_TO_DEG = 180 / PI;

    // The largest finite value; the start of a minimum search (negated: of a maximum search).
    static constexpr Real MAX_REAL = std::numeric_limits<Real>::max();
    // Larger than any coordinate; also what a division by a zero scale or time gives.
    static constexpr Real POS_INFINITY = std::numeric_limits<Real>::infinity();

    // The gap between 1 and the next representable value.
    static constexpr Real EPSILON = std::numeric_limits<Real>::epsilon();
    // A magnitude not above this counts as zero: a vector without direction, a position at the
    // origin, a move that did not happen. In degrees it is about a millimetre on the ground.
    static constexpr Real ZERO_TOLERANCE = static_cast<Real>(1e-8);
};
