#include "gps/GpsFilter.h"

#include <algorithm>
#include <cmath>

#include "external/math/TMath.h"

bool GpsFilter::operator()(const GpsFixData& fix)
{
    const double zero = TMath<double>::ZERO_TOLERANCE;
    if (!fix.Has(NmeaData::POSITION) ||
        (std::fabs(fix.latitude) <= zero && std::fabs(fix.longitude) <= zero))
        return false;
    if (m_history.empty()) {
        if (!fix.statusValid)
            return false;
        Keep(fix);
        return true;
    }
    const GpsFixData& last = m_history.back();
    const double dt = fix.time - last.time;
    if (dt < 0) {
        Reset();
        return false;
    }
    const double d = Distance(fix.latitude, fix.longitude, last.latitude, last.longitude);
    // A fix without a speed of its own counts as a slow one: its move alone must show it is
    // going somewhere. The member may still hold an older epoch's speed.
    const double speed = fix.Has(NmeaData::SPEED) ? fix.speed : 0.0;
    double v = d / dt * 3.6;
    if (v < 0)
        v = speed;
    if (d < zero)
        return false;
    if (speed > SPEED_LIMIT || v > SPEED_LIMIT)
        return false;
    if ((speed < SLOW_SPEED || v < SLOW_SPEED) && d < MINIMUM_MOVE)
        return false;
    Keep(fix);
    return true;
}

void GpsFilter::Reset()
{
    m_history.clear();
}

void GpsFilter::Keep(const GpsFixData& fix)
{
    m_history.push_back(fix);
    if (m_history.size() > HISTORY_LENGTH)
        m_history.pop_front();
}

double GpsFilter::Distance(double lat1, double lon1, double lat2, double lon2)
{
    const double toRad = TMath<double>::DEG_TO_RAD;
    const double a = std::sin((lon1 - lon2) * toRad / 2);
    const double b = std::sin((lat1 - lat2) * toRad / 2);
    // Rounding can push h past 1 for nearly opposite points; sqrt(1 - h) would then be NaN,
    // and a NaN distance passes every comparison below.
    const double h =
        std::clamp(std::cos(lat1 * toRad) * std::cos(lat2 * toRad) * a * a + b * b, 0.0, 1.0);
    return 2 * std::atan2(std::sqrt(h), std::sqrt(1 - h)) * EARTH_RADIUS;
}
