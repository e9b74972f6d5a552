#pragma once

#include <cmath>

// Degrees beyond the poles or the date line are a broken value (garbage digits, 1e308, NaN), not
// a place. Every reader of positions asks this before it keeps a point.
inline bool IsOnEarth(double latitude, double longitude)
{
    return std::fabs(latitude) <= 90.0 && std::fabs(longitude) <= 180.0;
}
