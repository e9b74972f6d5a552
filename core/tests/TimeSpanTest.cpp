/*
 * Builds spans from a unit and a count, from hours, minutes and seconds, or directly from seconds,
 * and checks what they read back as. The seconds are the common measure: the minute, hour and day
 * readings are checked as fractions of them. One value of seconds is reserved to mean an invalid
 * span.
 */
#include <gtest/gtest.h>

#include "core/TimeSpan.h"

TEST(TimeSpan, DefaultIsEmptyAndValid)
{
    const TimeSpan span;
    EXPECT_EQ(span.GetInSeconds(), 0);
    EXPECT_TRUE(span.IsValid());
}

TEST(TimeSpan, UnitConstructor)
{
    struct Row
    {
        int unit;
        double count, seconds;
    };
    const Row rows[] = {
        {0, 1.5, 1.5},    {1, 1.5, 90},  {2, 1.5, 5400},
        {3, 1.5, 129600}, {7, 1.5, 1.5}, {-1, 2, 2},  // unknown units count as seconds
    };
    for (const Row& r : rows)
        EXPECT_EQ(TimeSpan(static_cast<TimeSpan::Duration>(r.unit), r.count).GetInSeconds(),
                  r.seconds)
            << r.unit;
}

TEST(TimeSpan, HoursMinutesSecondsAndReadings)
{
    const TimeSpan span(1, 30, 15.5);
    EXPECT_EQ(span.GetInSeconds(), 5415.5);
    EXPECT_DOUBLE_EQ(span.GetInMinutes(), 5415.5 / 60);
    EXPECT_DOUBLE_EQ(span.GetInHours(), 5415.5 / 3600);
    EXPECT_DOUBLE_EQ(span.GetInDays(), 5415.5 / 86400);
    EXPECT_EQ(TimeSpan(-1, 0, 0).GetInSeconds(), -3600);
}

TEST(TimeSpan, InvalidMarker)
{
    EXPECT_FALSE(TimeSpan::Invalid().IsValid());
    EXPECT_EQ(TimeSpan::Invalid().GetInSeconds(), -1e9);
    // Validity follows from the value alone: -1e9 is the marker, one second more is an ordinary
    // span, and storing -1e9 through the setter makes a span invalid again.
    EXPECT_TRUE(TimeSpan::FromSeconds(-1e9 + 1).IsValid());
    TimeSpan span = TimeSpan::Invalid();
    span.SetNull();
    EXPECT_TRUE(span.IsValid());
    span.SetInSeconds(-1e9);
    EXPECT_FALSE(span.IsValid());
}

TEST(TimeSpan, ArithmeticAndDivisionByZero)
{
    const TimeSpan a = TimeSpan::FromSeconds(10);
    const TimeSpan b = TimeSpan::FromSeconds(4);
    EXPECT_EQ((a + b).GetInSeconds(), 14);
    EXPECT_EQ((a - b).GetInSeconds(), 6);
    EXPECT_EQ((a * 2.5).GetInSeconds(), 25);
    EXPECT_EQ((a / 4).GetInSeconds(), 2.5);
    // Dividing by zero leaves the span as it was, 10 s here, instead of producing infinity.
    EXPECT_EQ((a / 0.0).GetInSeconds(), 10);
    TimeSpan c = a;
    c /= 0.0;
    EXPECT_EQ(c, a);
    c *= 3;
    c -= b;
    c += b;
    EXPECT_EQ(c.GetInSeconds(), 30);
    EXPECT_TRUE(b < a && b <= a && a > b && a >= b && a != b && a == a);
}
