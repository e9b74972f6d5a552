#pragma once

#include <cmath>

// Degrees beyond the poles or the date line are a broken value (garbage digits, 1e308, NaN), not
// a place. The track readers ask this before they keep a point.
inline bool IsOnEarth(double latitude, double longitude)
{
    return std::fabs(latitude) <= 90.0 && std::fabs(longitude) <= 180.0;
}

// Exactly 0°, 0° (either zero signed) is where receivers put a fix they do not have yet, so the
// readers and the fix log's backup leave such a point out. NaN is no fix of this kind: the
// readers refuse it through IsOnEarth.
inline bool IsNoFixPosition(double latitude, double longitude)
{
    return latitude == 0 && longitude == 0;
}
