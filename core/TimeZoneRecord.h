#pragma once

#include <string>

#include "core/SystemTime.h"
#include "core/Time.h"

// One time zone as a fixed yearly rule: a standard offset, a daylight-saving offset and the two
// wall-clock moments each year when the clocks change.
//
// Biases are minutes to add to local time to get UTC (UTC = local + bias + standardBias in
// standard time, local + bias + daylightBias in daylight time), so Berlin has bias -60,
// standardBias 0 and daylightBias -60.
//
// A transition date with year 0 is a yearly rule: in that month, the day-th occurrence (1-5, 5
// meaning the last) of dayOfWeek (0 Sunday), at hour:minute of the clock then in force. A
// transition with another year is the fixed date month/day, taken in every year. A month of 0
// in either transition means the zone keeps standard time all year.
//
// On Linux the zones are those of the tz database (TZ, /etc/localtime). FromSystemZone maps the
// current zone onto a record: bias and names from the year's standard-time offset, the
// daylight bias and transition dates from the first change into and out of daylight saving
// found in that year (their local day turned into the week-of-month form). Zones whose rules
// changed during the year, or that change more than twice, keep only those first changes; the
// record then matches the tz database for that year's main rule only, which is why the
// conversions with no record (TimeConv) ask the tz database directly.
struct TimeZoneRecord
{
    int bias = 0;
    std::wstring standardName;
    SystemTime standardDate;
    int standardBias = 0;
    std::wstring daylightName;
    SystemTime daylightDate;
    int daylightBias = 0;

    // True when the record has daylight-saving transitions.
    bool HasDaylightSaving() const;
    // Switches daylight saving off, leaving the standard offset.
    void IgnoreDaylightSaving();

    // The record of the process's current zone (TZ) for the given year.
    static TimeZoneRecord FromSystemZone(int year);

    // Minutes to add to a local wall-clock time of this zone to get UTC.
    int BiasAtLocal(const Time& local) const;
    // Minutes to add to local time to get UTC, for a moment given in UTC.
    int BiasAtUtc(const Time& utc) const;
};
