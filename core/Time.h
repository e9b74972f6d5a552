#pragma once

#include "core/TimeSpan.h"

// A point in time: seconds since 1899-12-30 00:00:00 (the day numbering of OLE automation
// dates: days since that midnight times 86400). 0 is the null time, "no time"; a point at
// exactly that midnight cannot be told from it. No zone is stored: track data holds UTC, and
// the caller knows which zone a value means.
//
// Calendar dates are years 100 to 9999. Times before the epoch count on linearly: a negative
// value is that many seconds before 1899-12-30 00:00, so its date is the day it lies in and its
// time of day is never negative (OLE dates, unlike this, mirror the time of day before 1899).
class Time
{
public:
    // The null time.
    Time() = default;
    // Null unless year, month and day form a real calendar date; hour, minute and second are
    // added without range checks, so 25 hours lands on the next day.
    Time(int year, int month, int day, int hour, int minute, int second, double milliseconds);
    // The time lying that many seconds after the epoch.
    explicit Time(const TimeSpan& sinceEpoch);

    static Time TimeDays(double days);
    static Time TimeSeconds(double seconds);
    // The current local wall-clock time, whole seconds.
    static Time GetCurTime();

    double GetAbsSeconds() const { return m_seconds; }
    double GetAbsDays() const { return m_seconds / SECONDS_PER_DAY; }
    // Midnight starting the day the time lies in.
    Time GetDate() const;
    // The time of day, 0 to under 86400 s.
    TimeSpan GetTime() const;

    bool IsNull() const { return m_seconds == 0; }
    void SetNull() { m_seconds = 0; }

    Time& operator+=(const TimeSpan& span);
    Time& operator-=(const TimeSpan& span);

    static constexpr double SECONDS_PER_DAY = 86400;

private:
    double m_seconds = 0;
};

Time operator+(const Time& time, const TimeSpan& span);
Time operator+(const TimeSpan& span, const Time& time);
Time operator-(const Time& time, const TimeSpan& span);
TimeSpan operator-(const Time& a, const Time& b);

// Compare the stored seconds; the null time is 0, before every later time.
bool operator<(const Time& a, const Time& b);
bool operator<=(const Time& a, const Time& b);
bool operator>(const Time& a, const Time& b);
bool operator>=(const Time& a, const Time& b);
bool operator==(const Time& a, const Time& b);
bool operator!=(const Time& a, const Time& b);
