/*
 * Checks a fix for plausibility and computes distance, speed and heading between two fixes without
 * changing either. GetDist measures on the sphere and GetSpeed builds on it, while GetHeading and
 * GetRoughDist work on a plane where longitude differences shrink with the cosine of the latitude.
 */
#include "gpsdata/GpsPoint.h"

#include <cmath>

#include "core/TimeConv.h"
#include "external/math/TMath.h"
#include "gpsdata/SphericalAngle.h"

namespace {

using Math = TMath<double>;

const double FIRST_DAY = 25569;  // 1970-01-01
const double LAST_DAY = 70000;   // 2091-08-25
const double KM_PER_DEGREE = 111.111;

bool InRange(double value, double low, double high)
{
    // NaN fails both comparisons, so a coordinate that is no number counts as out of range.
    return value >= low && value <= high;
}

bool ComponentsValid(const Time& time)
{
    TimeConv::TimeComponents c;
    TimeConv::GetComponents(time, c);
    return c.year >= 1899 && InRange(c.month, 1, 12) && InRange(c.day, 1, 31) &&
           InRange(c.hour, 0, 23) && InRange(c.minute, 0, 59) && InRange(c.second, 0, 59);
}

TVector2<double> Position(const GpsPoint& point)
{
    return TVector2<double>(point.longitude, point.latitude);
}

}  // namespace

bool GpsPoint::IsTimeLess(const GpsPoint& a, const GpsPoint& b)
{
    return a.time < b.time;
}

bool GpsPoint::IsDataValid() const
{
    // The day range is tested before the time is split into components, so a null or NaN time
    // never gets that far.
    return InRange(longitude, -180, 180) && InRange(latitude, -90, 90) &&
           InRange(time.GetAbsDays(), FIRST_DAY, LAST_DAY) && ComponentsValid(time);
}

double GpsPoint::GetDist(const GpsPoint& other) const
{
    return SphericalAngle::CentralAngle(Position(*this), Position(other), SphericalAngle::DEGREES) *
           SphericalAngle::EARTH_RADIUS;
}

double GpsPoint::GetSpeed(const GpsPoint& other) const
{
    // For 500 m in 60 s this gives 0.5 km / (1/60 h) = 30 km/h.
    const double hours = (time.GetAbsSeconds() - other.time.GetAbsSeconds()) / 3600;
    return GetDist(other) / 1000 / hours;
}

double GpsPoint::GetHeading(const GpsPoint& other) const
{
    const double dy = other.latitude - latitude;
    const double dx = SphericalAngle::LongitudeDelta(longitude, other.longitude) *
                      std::cos(other.latitude * Math::DEG_TO_RAD);
    const double length = std::sqrt(dx * dx + dy * dy);
    // Written as a negation so that a NaN length also ends here.
    if (!(length > Math::ZERO_TOLERANCE))
        return Math::HALF_PI;
    // atan2 counts anticlockwise from east; the subtraction turns that into clockwise from north.
    // Due west, atan2(0, -1) = pi becomes -pi/2.
    return Math::HALF_PI - std::atan2(dy / length, dx / length);
}

double GpsPoint::GetRoughDist(const GpsPoint& other) const
{
    // The mean latitude scales the longitude: at 60 degrees one degree counts half, about 55.6 km.
    const double c = std::cos((latitude + other.latitude) / 2 * Math::DEG_TO_RAD);
    const double dx = SphericalAngle::LongitudeDelta(other.longitude, longitude);
    const double dy = latitude - other.latitude;
    return std::sqrt(c * c * dx * dx + dy * dy) * KM_PER_DEGREE;
}
