/*
 * Writes the values of one point as plain text in the units they are stored in. The getters are
 * independent of each other and only read the copy taken by the constructor. Numbers all pass
 * through one formatting helper, and values a point may lack go through a second one that gives an
 * empty text instead. Time and date share a check of their own, because a time can be present and
 * still have no calendar date.
 */
#include "trackpointrep/TrackPointRep.h"

#include "core/String.h"
#include "core/TimeConv.h"

namespace {

// The heading is rounded without being wrapped, so 359.96 is written as "360.0".
const int HEADING_DECIMALS = 1;

std::string Number(double value, int decimals)
{
    return String::FtoaA(value, decimals);
}

// Both arguments are evaluated before the call, so the value getter runs even when present is
// false.
std::string NumberIf(bool present, double value, int decimals)
{
    return present ? Number(value, decimals) : std::string();
}

// A time that a calendar date can be written for, as the GPX writer's rule has it.
bool HasCalendarTime(const Time& time)
{
    // Filled in by the call below and then dropped; only whether the conversion succeeds matters
    // here.
    TimeConv::TimeComponents components;
    // The null test comes first, so a null time is never handed to the conversion.
    return !time.IsNull() && TimeConv::GetCalendarComponents(time, components);
}

}  // namespace

TrackPointRep::TrackPointRep(const TrackPointEx& point) : m_point(point) {}

std::string TrackPointRep::GetTimeHmsA() const
{
    // The same check guards the date, so time and date are either both written or both empty.
    if (!HasCalendarTime(m_point.time))
        return std::string();
    // A fraction appears only when there is one: 15:22:24 and 500 ms gives "15:22:24.50", a whole
    // second just "23:59:59".
    return TimeConv::GetHMS(m_point.time, TimeConv::MillisecondsIfNotZero, ':');
}

std::string TrackPointRep::GetDateYmdA() const
{
    if (!HasCalendarTime(m_point.time))
        return std::string();
    return TimeConv::GetYMD(m_point.time, '-');
}

std::string TrackPointRep::GetLatitudeA(int decimals) const
{
    // Latitude is the y of the position and longitude the x. Neither has a presence test, so an
    // unset position is written as zeros.
    return Number(m_point.position.y, decimals);
}

std::string TrackPointRep::GetLongitudeA(int decimals) const
{
    return Number(m_point.position.x, decimals);
}

std::string TrackPointRep::GetElevationA(int decimals) const
{
    return NumberIf(m_point.HasElevation(), m_point.position.z, decimals);
}

std::string TrackPointRep::GetLegLengthA(int decimals) const
{
    // Calculated values have no presence test either: a point without them gives "0.0", not an
    // empty text.
    return Number(m_point.legLength, decimals);
}

std::string TrackPointRep::GetDistFromStartA(int decimals) const
{
    return Number(m_point.distanceFromStart, decimals);
}

std::string TrackPointRep::GetCalcSpeedA(int decimals) const
{
    return Number(m_point.speed, decimals);
}

std::string TrackPointRep::GetAccelSA(int decimals) const
{
    return Number(m_point.acceleration, decimals);
}

std::string TrackPointRep::GetAccelVA(int decimals) const
{
    return Number(m_point.accelerationSize, decimals);
}

std::string TrackPointRep::GetAccelTA(int decimals) const
{
    return Number(m_point.accelerationTang, decimals);
}

std::string TrackPointRep::GetAccelNA(int decimals) const
{
    return Number(m_point.accelerationNorm, decimals);
}

std::string TrackPointRep::GetCalcHeadingA() const
{
    return Number(m_point.heading, HEADING_DECIMALS);
}

std::string TrackPointRep::GetGpsSpeedA(int decimals) const
{
    return NumberIf(m_point.HasGpsSpeed(), m_point.GetGpsSpeed(), decimals);
}

std::string TrackPointRep::GetGpsHeadingA() const
{
    return NumberIf(m_point.HasGpsAzimuth(), m_point.GetGpsAzimuth(), HEADING_DECIMALS);
}

std::string TrackPointRep::GetHdopA(int decimals) const
{
    return NumberIf(m_point.HasHdop(), m_point.GetHdop(), decimals);
}

std::string TrackPointRep::GetVdopA(int decimals) const
{
    return NumberIf(m_point.HasVdop(), m_point.GetVdop(), decimals);
}

std::string TrackPointRep::GetPdopA(int decimals) const
{
    return NumberIf(m_point.HasPdop(), m_point.GetPdop(), decimals);
}

std::string TrackPointRep::GetHeartRateA() const
{
    // Zero decimals, so the number is written without a decimal point.
    return NumberIf(m_point.HasHeartRate(), m_point.GetHeartRate(), 0);
}

std::string TrackPointRep::GetCadenceA() const
{
    return NumberIf(m_point.HasCadence(), m_point.GetCadence(), 0);
}

std::string TrackPointRep::GetTemperatureA(int decimals) const
{
    return NumberIf(m_point.HasTemperature(), m_point.GetTemperature(), decimals);
}
