/*
 * Checks points in time held as seconds from midnight of 1899-12-30, and the calendar arithmetic
 * between dates and day numbers. Calendar dates go in through the components constructor, spans
 * shift the result, and the date and time-of-day parts must add up to the original again. Zero
 * seconds doubles as the null time, so an impossible date and the epoch both end up there. The
 * Calendar functions are tested separately, by converting day numbers to dates and back.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "core/Calendar.h"
#include "core/Time.h"

namespace {}  // namespace

TEST(Time, DefaultIsNull)
{
    Time t;
    EXPECT_TRUE(t.IsNull());
    EXPECT_EQ(t.GetAbsSeconds(), 0);
    // A non-zero value is stored first so that SetNull has something to clear.
    t = Time::TimeSeconds(5);
    EXPECT_FALSE(t.IsNull());
    t.SetNull();
    EXPECT_TRUE(t.IsNull());
}

TEST(Time, ComponentsConstructorAtCalendarEdges)
{
    struct Row
    {
        int year, month, day, hour, minute, second;
        double milliseconds;
        double expectedSeconds;  // NAN: the null time
    };
    // Expected values are whole days from the epoch plus the time of day, which counts forward
    // even before the epoch: 1899-12-29 06:00 is -86400 + 21600 = -64800 s. Years 100 and 9999 are
    // the outermost accepted ones, and the rows for 99 and 10000 give the null time.
    const Row rows[] = {
        {1899, 12, 30, 0, 0, 0, 0, 0},  // the epoch itself is the null time
        {1899, 12, 31, 0, 0, 0, 0, Time::SECONDS_PER_DAY},
        {1899, 12, 29, 6, 0, 0, 0, -Time::SECONDS_PER_DAY + 6 * 3600},
        {1970, 1, 1, 0, 0, 0, 0, 25569 * Time::SECONDS_PER_DAY},
        {1900, 3, 1, 0, 0, 0, 0, 61 * Time::SECONDS_PER_DAY},  // 1900 is no leap year
        {2008, 2, 29, 12, 0, 0, 0, 39507 * Time::SECONDS_PER_DAY + 12 * 3600},
        {2008, 5, 12, 7, 8, 9, 45, 39580 * Time::SECONDS_PER_DAY + 7 * 3600 + 8 * 60 + 9 + 0.045},
        {2000, 2, 29, 0, 0, 0, 0, 36585 * Time::SECONDS_PER_DAY},
        {100, 1, 1, 0, 0, 0, 0, -657434 * Time::SECONDS_PER_DAY},
        {9999, 12, 31, 23, 59, 59, 999, 2958465 * Time::SECONDS_PER_DAY + 86399.999},
        {2008, 1, 1, 25, 0, 0, 0,
         39448 * Time::SECONDS_PER_DAY + 25 * 3600},  // hours are not range-checked
        {2008, 2, 30, 0, 0, 0, 0, NAN},
        {2007, 2, 29, 0, 0, 0, 0, NAN},
        {1900, 2, 29, 0, 0, 0, 0, NAN},
        {2008, 4, 31, 0, 0, 0, 0, NAN},
        {2008, 13, 1, 0, 0, 0, 0, NAN},
        {2008, 0, 1, 0, 0, 0, 0, NAN},
        {2008, 1, 0, 0, 0, 0, 0, NAN},
        {99, 12, 31, 0, 0, 0, 0, NAN},
        {10000, 1, 1, 0, 0, 0, 0, NAN},
    };
    for (const Row& r : rows) {
        const Time t(r.year, r.month, r.day, r.hour, r.minute, r.second, r.milliseconds);
        SCOPED_TRACE(std::to_string(r.year) + "-" + std::to_string(r.month) + "-" +
                     std::to_string(r.day));
        // NAN compares unequal to everything, itself included, so the marker has to be recognised
        // with isnan before any comparison.
        if (std::isnan(r.expectedSeconds))
            EXPECT_TRUE(t.IsNull());
        else
            EXPECT_DOUBLE_EQ(t.GetAbsSeconds(), r.expectedSeconds);
    }
}

TEST(Time, DaysSecondsAndSpanMakers)
{
    EXPECT_EQ(Time::TimeDays(1.5).GetAbsSeconds(), 1.5 * Time::SECONDS_PER_DAY);
    EXPECT_EQ(Time::TimeSeconds(12.25).GetAbsSeconds(), 12.25);
    EXPECT_EQ(Time(TimeSpan(TimeSpan::Days, 2)).GetAbsDays(), 2);
    EXPECT_EQ(Time::TimeSeconds(-Time::SECONDS_PER_DAY / 4).GetAbsDays(), -0.25);
}

TEST(Time, DateAndTimeOfDaySplit)
{
    struct Row
    {
        double seconds, date, timeOfDay;
    };
    // The date part rounds down, not towards zero, so the time of day stays within 0 to 86400 s.
    // For -0.5 s the date is -86400 and the time of day 86399.5.
    const Row rows[] = {
        {0, 0, 0},
        {Time::SECONDS_PER_DAY + 3600.5, Time::SECONDS_PER_DAY, 3600.5},
        {39580 * Time::SECONDS_PER_DAY + 25689.045, 39580 * Time::SECONDS_PER_DAY, 25689.045},
        {-Time::SECONDS_PER_DAY + 21600, -Time::SECONDS_PER_DAY,
         21600},  // before the epoch: the day it lies in
        {-0.5, -Time::SECONDS_PER_DAY, Time::SECONDS_PER_DAY - 0.5},
    };
    for (const Row& r : rows) {
        const Time t = Time::TimeSeconds(r.seconds);
        EXPECT_EQ(t.GetDate().GetAbsSeconds(), r.date) << r.seconds;
        // Near 3.4e9 s neighbouring doubles lie about 5e-7 apart, so the 25689.045 split off from
        // such a value can't be exact; the tolerance allows for that.
        EXPECT_NEAR(t.GetTime().GetInSeconds(), r.timeOfDay, 1e-6) << r.seconds;
        EXPECT_DOUBLE_EQ((t.GetDate() + t.GetTime()).GetAbsSeconds(), r.seconds);
    }
}

TEST(Time, ArithmeticAndComparison)
{
    const Time a = Time::TimeSeconds(1000);
    const Time b = Time::TimeSeconds(1500.5);
    const TimeSpan d = TimeSpan::FromSeconds(500.5);
    EXPECT_EQ(b - a, d);
    EXPECT_EQ(a + d, b);
    EXPECT_EQ(d + a, b);
    EXPECT_EQ(b - d, a);
    Time c = a;
    c += d;
    EXPECT_EQ(c, b);
    c -= d;
    EXPECT_EQ(c, a);

    EXPECT_TRUE(a < b && a <= b && b > a && b >= a && a != b && a <= a && a >= a);
    EXPECT_FALSE(a < a || a > a || a == b);
    EXPECT_LT(Time(), a);  // the null time sorts before every later time
}

TEST(Time, CurrentTimeIsLocalWholeSeconds)
{
    const Time now = Time::GetCurTime();
    EXPECT_FALSE(now.IsNull());
    EXPECT_EQ(now.GetAbsSeconds(), std::floor(now.GetAbsSeconds()));
    EXPECT_GT(now, Time(2020, 1, 1, 0, 0, 0, 0));
}

TEST(Calendar, DaysRoundTripOverWholeRange)
{
    const int64_t first = Calendar::DaysFromDate(100, 1, 1);
    const int64_t last = Calendar::DaysFromDate(9999, 12, 31);
    Calendar::Date date;
    EXPECT_FALSE(Calendar::DateFromDays(first - 1, date));
    EXPECT_FALSE(Calendar::DateFromDays(last + 1, date));
    // A step of 97 days keeps the walk over roughly 3.6 million days short, and as 97 is no
    // multiple of 7 it still meets varying weekdays, months and leap years. ASSERT stops at the
    // first mismatch instead of reporting thousands.
    for (int64_t days = first; days <= last; days += 97) {
        ASSERT_TRUE(Calendar::DateFromDays(days, date));
        ASSERT_TRUE(Calendar::IsValidDate(date.year, date.month, date.day));
        ASSERT_EQ(Calendar::DaysFromDate(date.year, date.month, date.day), days);
    }
    // Weekdays count from Sunday as 0 to Saturday as 6, and days before the epoch must fit the
    // same cycle.
    EXPECT_EQ(Calendar::DayOfWeek(0), 6);   // 1899-12-30 was a Saturday
    EXPECT_EQ(Calendar::DayOfWeek(-6), 0);  // 1899-12-24, a Sunday
    EXPECT_EQ(Calendar::DayOfWeek(Calendar::DaysFromDate(2008, 5, 12)), 1);
}
