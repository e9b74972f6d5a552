#pragma once

#include <cmath>

// Degrees beyond the poles or the date line are a broken value (garbage digits, 1e308, NaN), not
// a place. The track readers ask this before they keep a point.
inline bool IsOnEarth(double latitude, double longitude)
{
    return std::fabs(latitude) <= 90.0 && std::fabs(longitude) <= 180.0;
}
