// Local time and UTC: the process's zone through the C library's view of the tz database, or a
// zone record's yearly rule.
#include <cmath>
#include <ctime>

#include "core/Calendar.h"
#include "core/TimeConv.h"

namespace TimeConv {

namespace {

bool IsConvertible(const Time& time)
{
    Calendar::Date date;
    return !time.IsNull() && Calendar::DateFromSeconds(time.GetAbsSeconds(), date);
}

// Seconds east of UTC of the process's zone at a UTC moment.
long SystemOffsetAt(const Time& utc)
{
    const std::time_t t =
        static_cast<std::time_t>(std::floor(utc.GetAbsSeconds() - Calendar::UNIX_EPOCH_SECONDS));
    std::tm local{};
    return localtime_r(&t, &local) != nullptr ? local.tm_gmtoff : 0;
}

TimeSpan Seconds(long seconds)
{
    return TimeSpan::FromSeconds(static_cast<double>(seconds));
}

// The UTC moment whose local time is `local`, by the offset in force there. A wall-clock time
// that the clocks skip or repeat gets one of its readings.
Time SystemLocalToUtc(const Time& local)
{
    const long firstGuess = SystemOffsetAt(local);
    const long offset = SystemOffsetAt(local - Seconds(firstGuess));
    return local - Seconds(offset);
}

Time ByBias(const Time& local, int biasMinutes)
{
    return local + TimeSpan(TimeSpan::Minutes, biasMinutes);
}

}  // namespace

Time LocalToUtc(const Time& local, const TimeZoneRecord* zone, DaylightSavingsMode mode)
{
    if (!IsConvertible(local))
        return Time();
    if (mode == DaylightIgnore) {
        Calendar::Date date;
        Calendar::DateFromSeconds(local.GetAbsSeconds(), date);
        // A copy: switching daylight saving off must not reach the caller's record.
        TimeZoneRecord record = zone != nullptr ? *zone : TimeZoneRecord::FromSystemZone(date.year);
        record.IgnoreDaylightSaving();
        return ByBias(local, record.BiasAtLocal(local));
    }
    if (zone != nullptr)
        return ByBias(local, zone->BiasAtLocal(local));
    return SystemLocalToUtc(local);
}

Time UtcToLocal(const Time& utc)
{
    if (!IsConvertible(utc))
        return Time();
    return utc + Seconds(SystemOffsetAt(utc));
}

Time UtcToLocal(const Time& utc, const TimeZoneRecord& zone)
{
    if (!IsConvertible(utc))
        return Time();
    return utc - TimeSpan(TimeSpan::Minutes, zone.BiasAtUtc(utc));
}

}  // namespace TimeConv
