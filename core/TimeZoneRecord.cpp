#include "core/TimeZoneRecord.h"

#include <algorithm>
#include <cstdint>
#include <ctime>

#include "core/Calendar.h"
#include "core/String.h"

namespace {

bool IsRuleUsable(const SystemTime& rule)
{
    return rule.month >= 1 && rule.month <= 12;
}

// The wall-clock moment of a transition rule in a year; null when the rule names no real day.
Time TransitionInYear(const SystemTime& rule, int year)
{
    int day = rule.day;
    if (rule.year == 0) {
        const int weekday = ((rule.dayOfWeek % 7) + 7) % 7;
        const int occurrence = std::clamp(rule.day, 1, 5);
        const int firstWeekday = Calendar::DayOfWeek(Calendar::DaysFromDate(year, rule.month, 1));
        day = 1 + (weekday - firstWeekday + 7) % 7 + 7 * (occurrence - 1);
        while (day > Calendar::DaysInMonth(year, rule.month))
            day -= 7;
    }
    return Time(year, rule.month, day, rule.hour, rule.minute, rule.second, rule.milliseconds);
}

// Whether t lies in daylight time, for transitions given in the same clock as t. In the
// southern hemisphere daylight time starts later in the year than it ends.
bool InDaylight(const Time& t, const Time& daylightStart, const Time& standardStart)
{
    if (daylightStart < standardStart)
        return t >= daylightStart && t < standardStart;
    return t >= daylightStart || t < standardStart;
}

struct ZoneState
{
    long offset = 0;  // seconds east of UTC
    bool daylight = false;
    std::string name;
};

ZoneState StateAt(int64_t unixSeconds)
{
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    ZoneState state;
    if (localtime_r(&t, &local) == nullptr)
        return state;
    state.offset = local.tm_gmtoff;
    state.daylight = local.tm_isdst > 0;
    state.name = local.tm_zone != nullptr ? local.tm_zone : "";
    return state;
}

bool SameState(const ZoneState& a, const ZoneState& b)
{
    return a.offset == b.offset && a.daylight == b.daylight;
}

// The first second after `before` in which the zone is in the state it has at `after`.
int64_t FindChange(int64_t before, int64_t after)
{
    const ZoneState target = StateAt(after);
    while (after - before > 1) {
        const int64_t middle = before + (after - before) / 2;
        if (SameState(StateAt(middle), target))
            after = middle;
        else
            before = middle;
    }
    return after;
}

// A wall-clock moment in the week-of-month form of a yearly rule.
SystemTime RuleFromWallClock(const Time& wall)
{
    SystemTime rule;
    Calendar::Date date;
    if (!Calendar::DateFromSeconds(wall.GetAbsSeconds(), date))
        return rule;
    const int64_t days = Calendar::DaysFromDate(date.year, date.month, date.day);
    const int secondOfDay = static_cast<int>(wall.GetTime().GetInSeconds());
    rule.month = date.month;
    rule.dayOfWeek = Calendar::DayOfWeek(days);
    const bool last = date.day + 7 > Calendar::DaysInMonth(date.year, date.month);
    rule.day = last ? 5 : (date.day - 1) / 7 + 1;
    rule.hour = secondOfDay / 3600;
    rule.minute = secondOfDay / 60 % 60;
    rule.second = secondOfDay % 60;
    return rule;
}

struct YearScan
{
    ZoneState standard;
    ZoneState daylight;
    bool hasStandard = false;
    bool hasDaylight = false;
    int64_t daylightStart = 0;  // unix seconds of the first change into daylight time
    int64_t standardStart = 0;  // and of the first change back
};

void NoteChange(YearScan& scan, int64_t before, int64_t after, const ZoneState& now)
{
    const int64_t change = FindChange(before, after);
    if (now.daylight && scan.daylightStart == 0)
        scan.daylightStart = change;
    if (!now.daylight && scan.standardStart == 0)
        scan.standardStart = change;
}

YearScan ScanYear(int year)
{
    const int64_t start = (Calendar::DaysFromDate(year, 1, 1) - Calendar::UNIX_EPOCH_DAYS) * 86400;
    const int days = Calendar::IsLeapYear(year) ? 366 : 365;
    YearScan scan;
    ZoneState previous = StateAt(start);
    for (int day = 0; day <= days; ++day) {
        const int64_t at = start + int64_t{day} * 86400;
        const ZoneState now = StateAt(at);
        if (day > 0 && !SameState(now, previous))
            NoteChange(scan, at - 86400, at, now);
        ZoneState& slot = now.daylight ? scan.daylight : scan.standard;
        bool& seen = now.daylight ? scan.hasDaylight : scan.hasStandard;
        if (!seen)
            slot = now;
        seen = true;
        previous = now;
    }
    return scan;
}

Time WallClock(int64_t unixSeconds, long offset)
{
    return Time::TimeSeconds(
        static_cast<double>(unixSeconds + Calendar::UNIX_EPOCH_SECONDS + offset));
}

// The bias in force at t, whose local year is judged from yearProbe; the transitions of that year
// are moved by the shifts into t's clock.
int BiasIn(const TimeZoneRecord& zone, const Time& t, const Time& yearProbe,
           const TimeSpan& daylightShift, const TimeSpan& standardShift)
{
    const int standardBias = zone.bias + zone.standardBias;
    Calendar::Date date;
    if (!zone.HasDaylightSaving() || !Calendar::DateFromSeconds(yearProbe.GetAbsSeconds(), date))
        return standardBias;
    const Time daylightStart = TransitionInYear(zone.daylightDate, date.year);
    const Time standardStart = TransitionInYear(zone.standardDate, date.year);
    if (daylightStart.IsNull() || standardStart.IsNull())
        return standardBias;
    const bool daylight =
        InDaylight(t, daylightStart + daylightShift, standardStart + standardShift);
    return daylight ? zone.bias + zone.daylightBias : standardBias;
}

}  // namespace

bool TimeZoneRecord::HasDaylightSaving() const
{
    return IsRuleUsable(standardDate) && IsRuleUsable(daylightDate);
}

void TimeZoneRecord::IgnoreDaylightSaving()
{
    standardDate.month = 0;
    daylightDate.month = 0;
}

TimeZoneRecord TimeZoneRecord::FromSystemZone(int year)
{
    year = std::clamp(year, Calendar::MIN_YEAR, Calendar::MAX_YEAR - 1);
    const YearScan scan = ScanYear(year);
    const ZoneState& standard = scan.hasStandard ? scan.standard : scan.daylight;
    TimeZoneRecord record;
    record.bias = static_cast<int>(-standard.offset / 60);
    record.standardName = String::Utf8ToWide(standard.name);
    if (!scan.hasStandard || !scan.hasDaylight || scan.daylightStart == 0 ||
        scan.standardStart == 0)
        return record;
    record.daylightName = String::Utf8ToWide(scan.daylight.name);
    record.daylightBias = static_cast<int>(-(scan.daylight.offset - standard.offset) / 60);
    record.daylightDate = RuleFromWallClock(WallClock(scan.daylightStart, standard.offset));
    record.standardDate = RuleFromWallClock(WallClock(scan.standardStart, scan.daylight.offset));
    return record;
}

int TimeZoneRecord::BiasAtLocal(const Time& local) const
{
    return BiasIn(*this, local, local, TimeSpan(), TimeSpan());
}

int TimeZoneRecord::BiasAtUtc(const Time& utc) const
{
    // The year is judged in local standard time; each transition is given in the wall clock in
    // force just before it.
    const TimeSpan standardBiasSpan(TimeSpan::Minutes, bias + standardBias);
    return BiasIn(*this, utc, utc - standardBiasSpan, standardBiasSpan,
                  TimeSpan(TimeSpan::Minutes, bias + daylightBias));
}
