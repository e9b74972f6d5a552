/*
 * Stateless angle arithmetic on longitudes and latitudes that also holds for positions on either
 * side of the 180 degree meridian.
 */
#include "gpsdata/SphericalAngle.h"

#include <algorithm>
#include <cmath>

#include "external/math/TMath.h"

namespace SphericalAngle {

double CentralAngle(const TVector2<double>& a, const TVector2<double>& b, Unit unit)
{
    const double scale = unit == DEGREES ? TMath<double>::DEG_TO_RAD : 1.0;
    const double x1 = a.x * scale, y1 = a.y * scale;
    const double x2 = b.x * scale, y2 = b.y * scale;
    const double halfDy = std::sin((y1 - y2) / 2);
    const double halfDx = std::sin((x1 - x2) / 2);
    const double haversine = halfDy * halfDy + std::cos(y1) * std::cos(y2) * halfDx * halfDx;
    const double clamped = std::clamp(haversine, 0.0, 1.0);
    return 2 * std::atan2(std::sqrt(clamped), std::sqrt(1 - clamped));
}

double LongitudeDelta(double from, double to)
{
    // From 170 to -170 the plain difference is -340; its remainder against 360 is 20, the short
    // way east.
    return std::remainder(to - from, 360.0);
}

}  // namespace SphericalAngle
