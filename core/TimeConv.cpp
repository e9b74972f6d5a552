// Calendar components, seconds since 1970 and broken-down system times.
#include "core/TimeConv.h"

#include <cmath>
#include <limits>

#include "core/Calendar.h"

namespace TimeConv {

namespace {

constexpr double UNIX_EPOCH_SECONDS = Calendar::UNIX_EPOCH_SECONDS;
// Lifts a value a hair below a whole millisecond, as floating point leaves it, onto it.
constexpr double MILLISECOND_NUDGE = 0.0002;

}  // namespace

bool GetComponents(const Time& time, TimeComponents& components)
{
    // Set first, so that a failed conversion leaves -1 in all fields, milliseconds included. The
    // result is true even then; callers have to look at the year.
    components = TimeComponents{-1, -1, -1, -1, -1, -1, -1};
    const double seconds = time.GetAbsSeconds() + MILLISECOND_NUDGE;
    Calendar::Date date;
    if (!Calendar::DateFromSeconds(seconds, date))
        return true;
    const double wholeSeconds = std::floor(seconds);
    // Works on the nudged value: 10.9999 s becomes 11.0001 and reads as second 11, millisecond 0.
    components.millisecond = std::min(999, static_cast<int>((seconds - wholeSeconds) * 1000));
    // Floor again serves times before the epoch: -3600 s has its day start at -86400, leaving
    // second 82800 of the day, hour 23.
    const double dayStart =
        std::floor(wholeSeconds / Time::SECONDS_PER_DAY) * Time::SECONDS_PER_DAY;
    const int secondOfDay = static_cast<int>(wholeSeconds - dayStart);
    components.year = date.year;
    components.month = date.month;
    components.day = date.day;
    components.hour = secondOfDay / 3600;
    components.minute = secondOfDay / 60 % 60;
    components.second = secondOfDay % 60;
    return true;
}

bool GetCalendarComponents(const Time& time, TimeComponents& components)
{
    GetComponents(time, components);
    // A failure may come from the nudge alone. Taking the nudge off beforehand cancels the one
    // GetComponents adds, so the time is read as it stands; one truly out of range fails again and
    // keeps -1.
    if (components.year < 0)
        GetComponents(time - TimeSpan::FromSeconds(MILLISECOND_NUDGE), components);
    return components.year >= 0;
}

Time FromTime_T(int64_t seconds)
{
    return Time::TimeSeconds(static_cast<double>(seconds) + UNIX_EPOCH_SECONDS);
}

Time FromUnixTime(double seconds)
{
    return Time::TimeSeconds(seconds + UNIX_EPOCH_SECONDS);
}

int64_t ToTime_T(const Time& time)
{
    const double seconds = time.GetAbsSeconds() - UNIX_EPOCH_SECONDS;
    // Written as a negation so that NaN, for which every comparison is false, also gives 0 and
    // never reaches the cast.
    if (!(seconds > 0))
        return 0;
    if (seconds >= 9.2e18)  // beyond int64: the cast would be undefined
        return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(seconds);
}

bool ToSystemTime(const Time& time, SystemTime& systemTime)
{
    TimeComponents c;
    GetComponents(time, c);
    systemTime.year = c.year;
    systemTime.month = c.month;
    systemTime.day = c.day;
    systemTime.hour = c.hour;
    systemTime.minute = c.minute;
    systemTime.second = c.second;
    systemTime.milliseconds = c.millisecond;
    const double days = std::floor(time.GetAbsDays());
    // Calculated from the day number, not from the components, so it does not depend on the
    // calendar's year range. The finite and size checks come first because casting a double that
    // int64 cannot hold is undefined.
    systemTime.dayOfWeek =
        std::isfinite(days) && std::abs(days) < 1e15 ? Calendar::DayOfWeek(int64_t(days)) : -1;
    return true;
}

Time FromSystemTime(const SystemTime& s)
{
    // dayOfWeek is not read; the date alone decides the day.
    return Time(s.year, s.month, s.day, s.hour, s.minute, s.second, s.milliseconds);
}

}  // namespace TimeConv
