/*
 * Writes the values of one point as display text in the user's units and locale. Each getter reads
 * the copy of the point kept by the base class, passes it through the helper for its kind of
 * quantity, and ends in a Locale call. The helpers ask for the measuring system anew each time, so
 * an object made before a settings change still gives the new units. Optional values are tested
 * for presence first, while calculated ones are written without a test, so an uncalculated point
 * shows zeros there.
 */
#include "trackpointloc/TrackPointRepLoc.h"

#include <cmath>

#include "commonui/OptUnits.h"
#include "core/Locale.h"
#include "core/UnitsConv.h"

namespace {

UnitsConv::MeasuringSystem System()
{
    return OptUnits::GetInstance().GetMeasuringSystem();
}

std::wstring Number(double value, int decimals)
{
    return Locale::GetDoubleString(value, decimals);
}

// The caller's value expression is evaluated before the test, so a getter passed here is called
// even for a point that lacks the value.
std::wstring NumberIf(bool present, double value, int decimals)
{
    return present ? Number(value, decimals) : std::wstring();
}

// Converts first and rounds last: 12.345 m gives "40.5" in feet, while rounding to 12.3 m first
// would give 40.4.
std::wstring SmallDistance(double metres, int decimals)
{
    return Number(UnitsConv::MetersToUnits(metres, UnitsConv::GetSmallDistUnits(System())),
                  decimals);
}

// Takes km/h, the unit the point stores: 36.54 becomes "22.7" in miles per hour.
std::wstring Speed(double kmh, int decimals)
{
    return Number(UnitsConv::KmhToUnits(kmh, UnitsConv::GetSpeedUnits(System())), decimals);
}

std::wstring Accel(double ms2, int decimals)
{
    return Number(UnitsConv::Ms2ToUnits(ms2, UnitsConv::GetAccelUnits(System())), decimals);
}

// Whole degrees in [0, 360): 359.6 reads "0°", not "360°".
std::wstring Heading(double degrees)
{
    // fmod keeps the sign of its argument, so the result may lie anywhere from -360 to 360 once
    // rounded.
    double whole = std::round(std::fmod(degrees, 360.0));
    // A negative heading moves up one turn: -90 becomes 270, and -360 becomes 0.
    if (whole < 0)
        whole += 360;
    // Needed after the rounding, not before it, because only rounding can bring a positive
    // remainder up to 360.
    if (whole >= 360)
        whole -= 360;
    return Locale::GetIntString(static_cast<int>(whole)) + L"\u00B0";
}

}  // namespace

TrackPointRepLoc::TrackPointRepLoc(const TrackPointEx& point) : TrackPointRep(point) {}

std::wstring TrackPointRepLoc::GetLegLengthLoc(int decimals) const
{
    return SmallDistance(m_point.legLength, decimals);
}

std::wstring TrackPointRepLoc::GetElevationLoc(int decimals) const
{
    // The presence test comes before the conversion, so a missing elevation is not shown as height
    // 0.
    return m_point.HasElevation() ? SmallDistance(m_point.position.z, decimals) : std::wstring();
}

std::wstring TrackPointRepLoc::GetDistFromStartLoc(int decimals) const
{
    return Number(
        UnitsConv::MetersToUnits(m_point.distanceFromStart, UnitsConv::GetLargeDistUnits(System())),
        decimals);
}

std::wstring TrackPointRepLoc::GetCalcSpeedLoc(int decimals) const
{
    return Speed(m_point.speed, decimals);
}

std::wstring TrackPointRepLoc::GetAccelSLoc(int decimals) const
{
    return Accel(m_point.acceleration, decimals);
}

std::wstring TrackPointRepLoc::GetAccelVLoc(int decimals) const
{
    return Accel(m_point.accelerationSize, decimals);
}

std::wstring TrackPointRepLoc::GetAccelTLoc(int decimals) const
{
    return Accel(m_point.accelerationTang, decimals);
}

std::wstring TrackPointRepLoc::GetAccelNLoc(int decimals) const
{
    return Accel(m_point.accelerationNorm, decimals);
}

std::wstring TrackPointRepLoc::GetCalcHeadingLoc() const
{
    return Heading(m_point.heading);
}

std::wstring TrackPointRepLoc::GetGpsSpeedLoc(int decimals) const
{
    return m_point.HasGpsSpeed() ? Speed(m_point.GetGpsSpeed(), decimals) : std::wstring();
}

std::wstring TrackPointRepLoc::GetGpsHeadingLoc() const
{
    return m_point.HasGpsAzimuth() ? Heading(m_point.GetGpsAzimuth()) : std::wstring();
}

std::wstring TrackPointRepLoc::GetHdopLoc(int decimals) const
{
    return NumberIf(m_point.HasHdop(), m_point.GetHdop(), decimals);
}

std::wstring TrackPointRepLoc::GetVdopLoc(int decimals) const
{
    return NumberIf(m_point.HasVdop(), m_point.GetVdop(), decimals);
}

std::wstring TrackPointRepLoc::GetPdopLoc(int decimals) const
{
    return NumberIf(m_point.HasPdop(), m_point.GetPdop(), decimals);
}

std::wstring TrackPointRepLoc::GetSatCountLoc() const
{
    return m_point.HasSatInView() ? Locale::GetIntString(m_point.GetSatInView()) : std::wstring();
}

std::wstring TrackPointRepLoc::GetPosQualityLoc() const
{
    // Without this test a point that carries no fix type would fall to the default below and read
    // "None", as if the receiver had reported no fix.
    if (!m_point.HasPosFixType())
        return std::wstring();
    switch (m_point.GetPosFixType()) {
        case FIX_2D:
            return L"2D";
        case FIX_3D:
            return L"3D";
        default:
            return L"None";
    }
}

std::wstring TrackPointRepLoc::GetHeartRateLoc() const
{
    return m_point.HasHeartRate() ? Locale::GetIntString(m_point.GetHeartRate()) : std::wstring();
}

std::wstring TrackPointRepLoc::GetCadenceLoc() const
{
    return m_point.HasCadence() ? Locale::GetIntString(m_point.GetCadence()) : std::wstring();
}

std::wstring TrackPointRepLoc::GetTemperatureLoc(int decimals) const
{
    return NumberIf(m_point.HasTemperature(), m_point.GetTemperature(), decimals);
}
