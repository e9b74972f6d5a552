/*
 * Turns the dialog's speed texts and start times into km/h and UTC values and back, without any
 * state. Typed speeds pass through one limiter and times through one cut, so unusable input still
 * gives a value in range.
 */
#include "app/filters/SetTimeValues.h"

#include <algorithm>
#include <cmath>

#include "core/String.h"
#include "core/TimeConv.h"

namespace SetTimeValues {

namespace {

double Limited(double value)
{
    if (!(value >= MIN_SPEED))  // NaN too
        return MIN_SPEED;
    return std::min(value, MAX_SPEED);
}

Time CutTo(const Time& time, double seconds)
{
    // A null time means no start and has to stay null through the cut.
    if (time.IsNull())
        return time;
    return Time::TimeSeconds(std::floor(time.GetAbsSeconds() / seconds) * seconds);
}

}  // namespace

double DefaultSpeed(UnitsConv::SpeedUnits units)
{
    switch (units) {
        case UnitsConv::KMH:
            return 60;
        case UnitsConv::METRES_PER_SECOND:
            return 15;
        case UnitsConv::MPH:
            return 40;
        case UnitsConv::KNOTS:
            return 30;
        default:
            return 0;
    }
}

std::wstring InitialSpeedText(double storedKmh, UnitsConv::SpeedUnits units)
{
    const double speed =
        storedKmh == 0 ? DefaultSpeed(units) : UnitsConv::KmhToUnits(storedKmh, units);
    // Adding a half before the cast rounds to nearest, as the clamped value is never negative:
    // 59.6 shows as 60.
    return String::Itoa(static_cast<int>(std::clamp(speed, 0.0, MAX_SPEED) + 0.5), 10);
}

double SpeedToStore(const std::wstring& text, UnitsConv::SpeedUnits units)
{
    return UnitsConv::UnitsToKmh(Limited(String::Atof(text)), units);
}

double SpeedForUse(const std::wstring& text, UnitsConv::SpeedUnits units)
{
    // Limited after the conversion, unlike SpeedToStore: 1000 typed in knots is stored as 1852
    // km/h but used as 1000.
    return Limited(UnitsConv::UnitsToKmh(String::Atof(text), units));
}

Time LocalToUtcSeconds(const Time& local)
{
    return CutTo(TimeConv::LocalToUtc(local, nullptr, TimeConv::DaylightAsGiven), 1);
}

Time CutToMinutes(const Time& time)
{
    return CutTo(time, 60);
}

int RandomDaysBack(std::mt19937& engine)
{
    return std::uniform_int_distribution<int>(2, 3652)(engine);
}

}  // namespace SetTimeValues
