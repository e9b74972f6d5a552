#pragma once

#include "external/math/TVector2.h"

// Angles and distances on a sphere of the Earth's mean radius, as the GPS data library's points,
// tracks and fix log measure them. Pure functions, safe from any thread.
namespace SphericalAngle {

enum Unit : int
{
    RADIANS = 1,
    DEGREES = 2
};

// The mean Earth radius in metres that the library's distances use.
constexpr double EARTH_RADIUS = 6371000;

// The central angle in radians between two positions given as (x = longitude, y = latitude),
// by the haversine formula. Never NaN for finite input: rounding that pushes the haversine past
// 1 for nearly opposite points is clamped.
double CentralAngle(const TVector2<double>& a, const TVector2<double>& b, Unit unit);

// The longitude difference to - from in degrees, taken the short way round: in [-180, 180].
double LongitudeDelta(double from, double to);

}  // namespace SphericalAngle
