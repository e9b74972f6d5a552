#pragma once

#include <cstdint>
#include <string>

#include "core/SystemTime.h"
#include "core/Time.h"
#include "core/TimeZoneRecord.h"

// Conversions between Time and the outside forms of dates and times: calendar components, the
// XML date-time of GPX files, NMEA date and time fields, seconds since 1970, broken-down system
// times, local time and UTC. Every text form is locale-free. No function keeps state.
namespace TimeConv {

struct TimeComponents
{
    int year = 0;
    int month = 0;  // 1-12
    int day = 0;    // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;  // 0-999
};

// Whether a text form carries a seconds fraction: "." and two digits, tenths and hundredths,
// truncated. Any other value than the first two means never.
enum MillisecondsStatus : int
{
    MillisecondsIfNotZero = 0,  // only when tenths or hundredths are not zero
    MillisecondsAlways = 1,
    MillisecondsNever = 2
};

enum DaylightSavingsMode : int
{
    DaylightAsGiven = 0,  // the zone record as it is
    DaylightIgnore = 1,   // the zone's standard offset all year
    DaylightApply = 2     // the zone's daylight-saving rules (any other value too)
};

// Calendar components of a time. Always true; outside years 100-9999 (or for a non-finite
// time) year to second are -1. The time is first moved on by 0.2 ms so that a value a hair
// below a whole millisecond, as floating point leaves it, reads as that millisecond.
bool GetComponents(const Time& time, TimeComponents& components);
// The same, except that the calendar's last instant, which the nudge would carry past
// 9999-12-31, stays in its last millisecond, as the GPX writer keeps it. False, year to
// second -1, for a time outside years 100-9999 or not finite.
bool GetCalendarComponents(const Time& time, TimeComponents& components);

// Seconds since 1970-01-01 00:00:00, no zone conversion.
Time FromTime_T(int64_t seconds);
Time FromUnixTime(double seconds);
// Whole seconds since 1970, truncated; 0 for every time up to and including 1970-01-01.
int64_t ToTime_T(const Time& time);

// YYYY-MM-DDThh:mm:ss[.fff][Z|z|+hh:mm|-hh:mm], made UTC. The separators are not checked (date
// and time may be apart by "T", "t" or a blank); a date alone is midnight. Null for an empty
// text or a text without a real calendar date.
Time FromXmlTime(const std::string& text);
// YYYY-MM-DDThh:mm:ss[.ff]Z, rounded to the nearest millisecond first, never past the
// calendar's last millisecond. Empty for a time that lies outside years 100-9999 or is not
// finite, so that no date is written that does not exist.
std::string ToXmlTime(const Time& time, MillisecondsStatus status);

// ddmmyy, years 80-99 as 1980-1999 and 00-79 as 2000-2079. Null unless the first six characters
// are digits of a real date.
Time FromNmeaDateStr(const std::string& text);
// hhmmss[.fff] as a time of day, white space around it aside (receivers pad fields either way).
// Invalid unless the first six characters are digits of an hour 0-23, minute 0-59 and second
// 0-59.
TimeSpan FromNmeaTimeStr(const std::string& text);
// ddmmyy; "000000" for the null time.
std::string ToNmeaDateStr(const Time& time);
// hhmmss of the span taken as a time of day, then the fraction by the status.
std::string ToNmeaTimeStr(const TimeSpan& timeOfDay, MillisecondsStatus status);

// All fields from the components (so -1 outside years 100-9999). Always true.
bool ToSystemTime(const Time& time, SystemTime& systemTime);
// Null unless year, month and day form a real date; the time of day is added unchecked.
Time FromSystemTime(const SystemTime& systemTime);

// A local wall-clock time to UTC. With no zone the process's zone of the tz database (TZ) is
// used, with its full history of rules, in DaylightAsGiven and DaylightApply; DaylightIgnore
// takes that zone's standard offset of the year. With a zone record its yearly rule is used
// (DaylightIgnore: its standard bias); the caller's record is never changed. Null for the null time
// and outside years 100-9999.
Time LocalToUtc(const Time& local, const TimeZoneRecord* zone, DaylightSavingsMode mode);
// UTC to local time in the process's zone of the tz database; fractions of a second are kept.
// Null for the null time and outside years 100-9999.
Time UtcToLocal(const Time& utc);
// UTC to local time by a zone record's yearly rule.
Time UtcToLocal(const Time& utc, const TimeZoneRecord& zone);

// dd.mm.yy hh:mm:ss.mmm; "00.00.00 00:00:00" for the null time.
std::wstring GetTimestampStr(const Time& time);
// The text forms below read a time's components as GetCalendarComponents does, and write
// zeros for a time outside years 100-9999.
// Year (four digits), month, day; separated by sep unless it is 0.
std::string GetYMD(const Time& time, char sep);
// Hour, minute, second, two digits each, separated by sep unless it is 0; then the fraction.
std::string GetHMS(const Time& time, MillisecondsStatus status, char sep);

}  // namespace TimeConv
