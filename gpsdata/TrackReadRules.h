#pragma once

#include <cmath>

// What the library's readers share about points.
namespace TrackReadRules {

// Both coordinates within 1e-6 degrees of 0: the position a receiver without a fix reports.
inline bool IsZeroPosition(double longitude, double latitude)
{
    return std::fabs(longitude) < 1e-6 && std::fabs(latitude) < 1e-6;
}

}  // namespace TrackReadRules
