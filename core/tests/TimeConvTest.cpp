/*
 * Checks the conversions between Time and calendar fields, Unix time, SystemTime, XML date-times,
 * NMEA fields and display texts, largely through tables of inputs and expected results. Time
 * counts seconds from 1899-12-30 00:00:00, and that instant is also the null time, so an expected
 * 0 can mean either the date itself or a refused text. NMEA times report failure as a span of -1e9
 * seconds instead, because 0 is a valid midnight. The calendar runs from year 100 to the end of
 * 9999, and several tables probe both edges. Round trip tests then tie the writers to the readers.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "core/Time.h"
#include "core/TimeConv.h"

using namespace TimeConv;

namespace {

// 2008-05-12 00:00:00
const Time MAY_12 = Time(2008, 5, 12, 0, 0, 0, 0);

// The milliseconds are a double so that cases can lie between whole ones, such as 999.6.
Time At(int hour, int minute, int second, double milliseconds)
{
    return Time(2008, 5, 12, hour, minute, second, milliseconds);
}

// Joins the fields into one text, so that a single comparison covers them and a failure prints
// both sides readably. Nothing is padded; it is no date format.
std::string Describe(const TimeComponents& c)
{
    return std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day) +
           " " + std::to_string(c.hour) + ":" + std::to_string(c.minute) + ":" +
           std::to_string(c.second) + "." + std::to_string(c.millisecond);
}

}  // namespace

TEST(TimeConv, ComponentsAtTheEdges)
{
    struct Row
    {
        double seconds;
        TimeComponents expected;
    };
    const double may12 = MAY_12.GetAbsSeconds();
    // The time is cut to whole milliseconds after the nudge: 0.9999 s becomes 1.0001 and carries,
    // 0.999 becomes 0.9992 and stays at 999, and 0.0009 becomes 0.0011, which gives 1. One second
    // before the epoch must fall on the previous day at 23:59:59, not on a negative time of day.
    // Outside the calendar, and for NaN or infinity, each field is -1.
    const Row rows[] = {
        {0, {1899, 12, 30, 0, 0, 0, 0}},
        {-1, {1899, 12, 29, 23, 59, 59, 0}},
        {may12 + 36000.9999, {2008, 5, 12, 10, 0, 1, 0}},  // the 0.2 ms nudge carries it over
        {may12 + 36000.999, {2008, 5, 12, 10, 0, 0, 999}},
        {may12 + 36000.0009, {2008, 5, 12, 10, 0, 0, 1}},
        {Time(2008, 2, 29, 23, 59, 59, 0).GetAbsSeconds(), {2008, 2, 29, 23, 59, 59, 0}},
        {Time(100, 1, 1, 0, 0, 0, 0).GetAbsSeconds(), {100, 1, 1, 0, 0, 0, 0}},
        {Time(9999, 12, 31, 23, 59, 59, 0).GetAbsSeconds(), {9999, 12, 31, 23, 59, 59, 0}},
        {Time(100, 1, 1, 0, 0, 0, 0).GetAbsSeconds() - 1, {-1, -1, -1, -1, -1, -1, -1}},
        {Time(9999, 12, 31, 23, 59, 59, 0).GetAbsSeconds() + 1, {-1, -1, -1, -1, -1, -1, -1}},
        {NAN, {-1, -1, -1, -1, -1, -1, -1}},
        {INFINITY, {-1, -1, -1, -1, -1, -1, -1}},
        {1e300, {-1, -1, -1, -1, -1, -1, -1}},
    };
    for (const Row& r : rows) {
        TimeComponents c;
        // The result is true even for times outside the calendar, so a caller has to look at the
        // fields for -1.
        EXPECT_TRUE(GetComponents(Time::TimeSeconds(r.seconds), c));
        EXPECT_EQ(Describe(c), Describe(r.expected)) << std::to_string(r.seconds);
    }
}

TEST(TimeConv, TimeT)
{
    EXPECT_EQ(FromTime_T(0), Time(1970, 1, 1, 0, 0, 0, 0));
    // 1970-01-01 lies 25569 days after 1899-12-30.
    EXPECT_EQ(FromTime_T(0).GetAbsDays(), 25569);
    EXPECT_EQ(FromTime_T(1210587630), Time(2008, 5, 12, 10, 20, 30, 0));
    EXPECT_EQ(FromUnixTime(1210587630.25), Time(2008, 5, 12, 10, 20, 30, 250));
    EXPECT_EQ(FromTime_T(-86400), Time(1969, 12, 31, 0, 0, 0, 0));

    // Writing is narrower than reading: a null time or one before 1970 gives 0, although
    // FromTime_T accepts negative values. A day before the epoch therefore does not survive a
    // round trip.
    EXPECT_EQ(ToTime_T(Time()), 0);
    EXPECT_EQ(ToTime_T(Time(1970, 1, 1, 0, 0, 0, 0)), 0);
    EXPECT_EQ(ToTime_T(Time(1960, 1, 1, 0, 0, 0, 0)), 0);
    EXPECT_EQ(ToTime_T(Time(1970, 1, 1, 0, 0, 0, 999)), 0);
    // The fraction is cut, not rounded, so 999 ms do not reach the next second.
    EXPECT_EQ(ToTime_T(Time(2008, 5, 12, 10, 20, 30, 999)), 1210587630);
    // Converting infinity or NaN to an integer is undefined in C++, so both need a defined answer
    // of their own.
    EXPECT_EQ(ToTime_T(Time::TimeSeconds(INFINITY)), INT64_MAX);
    EXPECT_EQ(ToTime_T(Time::TimeSeconds(NAN)), 0);
}

TEST(TimeConv, SystemTimeBothWays)
{
    SystemTime s;
    EXPECT_TRUE(ToSystemTime(At(7, 8, 9, 45), s));
    EXPECT_EQ(s.year, 2008);
    EXPECT_EQ(s.month, 5);
    EXPECT_EQ(s.day, 12);
    // Weekdays count from Sunday as 0.
    EXPECT_EQ(s.dayOfWeek, 1);  // a Monday
    EXPECT_EQ(s.hour, 7);
    EXPECT_EQ(s.minute, 8);
    EXPECT_EQ(s.second, 9);
    EXPECT_EQ(s.milliseconds, 45);
    EXPECT_NEAR(FromSystemTime(s).GetAbsSeconds(), At(7, 8, 9, 45).GetAbsSeconds(), 1e-6);

    ToSystemTime(Time(), s);
    EXPECT_EQ(s.dayOfWeek, 6);  // 1899-12-30, a Saturday
    // One second before the epoch is Friday, 1899-12-29, so the weekday must also come out right
    // for negative days.
    ToSystemTime(Time::TimeSeconds(-1), s);
    EXPECT_EQ(s.dayOfWeek, 5);

    // The third value is the day of the week and the fourth the day: this is 29 February 2007,
    // which does not exist.
    s = SystemTime{2007, 2, 0, 29, 1, 0, 0, 0};
    EXPECT_TRUE(FromSystemTime(s).IsNull());
    // TimeComponents uses -1 fields for a time outside the calendar; the same pattern here must
    // read as null.
    s = SystemTime{-1, -1, -1, -1, -1, -1, -1, -1};
    EXPECT_TRUE(FromSystemTime(s).IsNull());
}

TEST(TimeConv, FromXmlTime)
{
    struct Row
    {
        const char* text;
        double expected;  // seconds; 0 the null time
    };
    // 2008-05-12 10:20:30, the instant that many rows below spell in different ways.
    const double utc = At(10, 20, 30, 0).GetAbsSeconds();
    // The offset is subtracted to reach UTC: 12:20:30+02:00 is 10:20:30, and text without a zone
    // is taken as UTC. For -00:30 the hour is zero and carries no sign as an integer, so the sign
    // has to come from the text: 09:50:30 plus 30 minutes is 10:20:30. Missing or unreadable time
    // fields count as 0, but readable ones out of range make the whole result null. Second 60 is
    // allowed, so 10:20:60.5 is 30.5 s after 10:20:30, and hour 24 stands for the next midnight.
    const Row rows[] = {
        {"2008-05-12T10:20:30Z", utc},
        {"2008-05-12T10:20:30", utc},
        {"2008-05-12T12:20:30+02:00", utc},
        {"2008-05-12T05:20:30-05:00", utc},
        {"2008-05-12T09:50:30-00:30", utc},  // the sign of the text, not of the hours
        {"2008-05-12T10:50:30+00:30", utc},
        {"2008-05-12T10:20:30.25Z", utc + 0.25},
        {"2008-05-12T10:20:30.123456Z", utc + 0.123456},
        {" 2008-05-12T10:20:30Z ", utc},
        {"2008/05/12_10.20.30", utc},  // separators are not checked
        // A blank or "t" between date and time, the hour read whole; "z" as "Z".
        {"2008-05-12 10:20:30Z", utc},
        {"2008-05-12 10:20:30.25Z", utc + 0.25},
        {"2008-05-12t10:20:30z", utc},
        {"2008-05-12 12:20:30+02:00", utc},
        {" 2008-05-12 10:20:30 Z", utc},
        {"1899-12-30T00:00:01Z", 1},
        {"2008-05-12", MAY_12.GetAbsSeconds()},
        {"2008-05-12T10", MAY_12.GetAbsSeconds() + 36000},
        {"2008-05-12T23:30:00-01:00", MAY_12.GetAbsSeconds() + Time::SECONDS_PER_DAY + 1800},
        {"1899-12-30T00:00:00Z", 0},
        {"0100-01-01T00:00:00Z", Time(100, 1, 1, 0, 0, 0, 0).GetAbsSeconds()},
        {"9999-12-31T23:59:59Z", Time(9999, 12, 31, 23, 59, 59, 0).GetAbsSeconds()},
        {"2008-02-29T00:00:00Z", Time(2008, 2, 29, 0, 0, 0, 0).GetAbsSeconds()},
        // No real calendar date: the null time, not a time of day on 1899-12-30.
        {"2007-02-29T10:00:00Z", 0},
        {"2008-13-01T10:00:00Z", 0},
        {"10000-01-01T00:00:00Z", 0},
        {"", 0},
        {"Z", 0},
        {"garbage", 0},
        {"2008-05-12Tinf:nan:infZ", MAY_12.GetAbsSeconds()},
        {"99999999999999999999-05-12T10:20:30Z", 0},
        // A time of day out of its range is no time, however far it would reach.
        {"2008-05-12T10:20:1e308Z", 0},
        {"2008-05-12T10:20:099999999999999999999999Z", 0},
        {"2008-05-12T10:60:30Z", 0},
        {"2008-05-12T25:20:30Z", 0},
        {"2008-05-12T-1:20:30Z", 0},
        {"2008-05-12T10:20:60.5Z", utc + 30.5},  // a leap second
        {"2008-05-12T24:00:00Z", MAY_12.GetAbsSeconds() + Time::SECONDS_PER_DAY},
        {"2008-05-12T24:59:60.9Z", 0},
        // Nor is an offset of a day or more, or one that leaves the calendar.
        {"2008-05-12T10:20:30+2147483647:00", 0},
        {"2008-05-12T10:20:30+00:2147483647", 0},
        {"2008-05-12T10:20:30-24:00", 0},
        {"2008-05-12T10:20:30+02:60", 0},
        {"2008-05-12T11:20:30+23:59", utc - 23 * 3600 - 59 * 60 + 3600},
        {"9999-12-31T23:59:59-01:00", 0},
        {"0100-01-01T00:30:00+01:00", 0},
    };
    // Times in 2008 are about 3.4e9 seconds, where neighbouring doubles lie some 5e-7 apart, so
    // this tolerance is close to the finest that Time can hold.
    for (const Row& r : rows)
        EXPECT_NEAR(FromXmlTime(r.text).GetAbsSeconds(), r.expected, 1e-6) << r.text;
}

TEST(TimeConv, ToXmlTime)
{
    struct Row
    {
        Time time;
        MillisecondsStatus status;
        const char* expected;
    };
    // The fraction has two digits, cut from the milliseconds: 987 gives .98. MillisecondsIfNotZero
    // looks at those two digits, so 9 ms print no fraction, while 9.4 ms already count as 10 and
    // print .01. Rounding happens even when no fraction is written, so 23:59:59.9997 moves to the
    // next day. An unknown status acts like MillisecondsNever, and the null time is written as an
    // ordinary date. A time 0.4 ms before the calendar still prints as its first instant, but one
    // a second before gives empty text.
    const Row rows[] = {
        {At(10, 20, 30, 0), MillisecondsIfNotZero, "2008-05-12T10:20:30Z"},
        {At(10, 20, 30, 0), MillisecondsAlways, "2008-05-12T10:20:30.00Z"},
        {At(10, 20, 30, 0), MillisecondsNever, "2008-05-12T10:20:30Z"},
        {At(10, 20, 30, 250), MillisecondsIfNotZero, "2008-05-12T10:20:30.25Z"},
        {At(10, 20, 30, 250), static_cast<MillisecondsStatus>(7), "2008-05-12T10:20:30Z"},
        {At(10, 20, 30, 9), MillisecondsIfNotZero, "2008-05-12T10:20:30Z"},  // below 10 ms
        {At(10, 20, 30, 9), MillisecondsAlways, "2008-05-12T10:20:30.00Z"},
        {At(10, 20, 30, 9.4), MillisecondsIfNotZero, "2008-05-12T10:20:30.01Z"},  // rounded
        {At(10, 20, 30, 999.6), MillisecondsAlways, "2008-05-12T10:20:31.00Z"},
        {At(10, 20, 30, 987), MillisecondsAlways, "2008-05-12T10:20:30.98Z"},  // truncated
        {At(23, 59, 59, 999.7), MillisecondsNever, "2008-05-13T00:00:00Z"},
        {Time(), MillisecondsIfNotZero, "1899-12-30T00:00:00Z"},
        {Time(100, 1, 1, 0, 0, 0, 0), MillisecondsNever, "0100-01-01T00:00:00Z"},
        {Time(9999, 12, 31, 23, 59, 59, 0), MillisecondsNever, "9999-12-31T23:59:59Z"},
        // The calendar's last instant is not rounded out of it; a time outside it gives none.
        {Time(9999, 12, 31, 23, 59, 59, 999.9), MillisecondsAlways, "9999-12-31T23:59:59.99Z"},
        {Time(9999, 12, 31, 23, 59, 59, 999.6), MillisecondsNever, "9999-12-31T23:59:59Z"},
        {Time(100, 1, 1, 0, 0, 0, 0) - TimeSpan::FromSeconds(0.0004), MillisecondsNever,
         "0100-01-01T00:00:00Z"},
        {Time(100, 1, 1, 0, 0, 0, 0) - TimeSpan::FromSeconds(1), MillisecondsNever, ""},
        {Time::TimeSeconds(1e300), MillisecondsNever, ""},
        {Time::TimeSeconds(NAN), MillisecondsAlways, ""},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ToXmlTime(r.time, r.status), r.expected) << r.expected;
}

TEST(TimeConv, XmlRoundTripToTheHundredth)
{
    // Every hundredth of the second round the epoch and the leap day, and times across the
    // whole calendar range, survive writing and reading.
    const Time starts[] = {Time::TimeSeconds(1), Time(2008, 2, 28, 23, 59, 59, 0),
                           Time(100, 1, 1, 0, 0, 0, 0), Time(9999, 12, 31, 23, 59, 58, 0),
                           Time(1800, 6, 1, 12, 0, 0, 0)};
    for (const Time& start : starts) {
        // 200 hundredths span two seconds, so the start at 23:59:59 on 28 February crosses into
        // the leap day, and the start in 9999 ends at 23:59:59.99, still inside the calendar.
        for (int hundredths = 0; hundredths < 200; ++hundredths) {
            const Time t = start + TimeSpan::FromSeconds(hundredths / 100.0);
            const std::string text = ToXmlTime(t, MillisecondsIfNotZero);
            // Near the year 9999 neighbouring doubles are about 3e-5 s apart, so there this
            // tolerance demands the very same value back.
            ASSERT_NEAR(FromXmlTime(text).GetAbsSeconds(), t.GetAbsSeconds(), 1e-6) << text;
        }
    }
}

TEST(TimeConv, FromNmeaDateStr)
{
    struct Row
    {
        const char* text;
        Time expected;
    };
    // The fields are day, month and two-digit year: "120508" is 12 May 2008. Text after the sixth
    // character is ignored, while shorter text gives the null time. Signs and blanks are refused
    // in the fields, though a general number reader would take " 1" or "+1" as 1.
    const Row rows[] = {
        {"010100", Time(2000, 1, 1, 0, 0, 0, 0)},
        {"120508", MAY_12},
        {"290208", Time(2008, 2, 29, 0, 0, 0, 0)},
        // Two-digit years: 80-99 are the last century's, 00-79 this one's.
        {"311299", Time(1999, 12, 31, 0, 0, 0, 0)},
        {"010180", Time(1980, 1, 1, 0, 0, 0, 0)},
        {"311279", Time(2079, 12, 31, 0, 0, 0, 0)},
        {"120508,extra", MAY_12},
        {"310299", Time()},  // no 31 February
        {"290207", Time()},
        {"001208", Time()},
        {"011308", Time()},
        {"01010", Time()},
        {"", Time()},
        {"ab0199", Time()},  // every field must be digits
        {"01ab99", Time()},
        {"0101ab", Time()},
        {" 10199", Time()},
        {"+10199", Time()},
        {"-1-1-1", Time()},
    };
    for (const Row& r : rows)
        EXPECT_EQ(FromNmeaDateStr(r.text), r.expected) << r.text;
}

TEST(TimeConv, FromNmeaTimeStr)
{
    struct Row
    {
        const char* text;
        double expected;  // -1e9: the invalid span
    };
    // "123456" is 12 * 3600 + 34 * 60 + 56 = 45296 seconds. The seventh character is skipped
    // whatever it is, and the fraction ends at the first character that is not a digit, so ".5e3"
    // is 0.5 and not 500. A long run of nines is capped so that the span stays below a full day.
    // Unlike in XML, hour 24 and second 60 are refused. Outer blanks go before the length is
    // judged, which leaves " 23456" one digit short.
    const Row rows[] = {
        {"123456", 45296},
        {"123456.5", 45296.5},
        {"123456.789", 45296.789},
        {"123456.", 45296},
        {"000000", 0},
        {"235959.99", 86399.99},
        {"235959.9999999999999999999999", 86399.9999},  // capped below the next second
        {"1234567", 45296},                             // the seventh character is skipped
        {"123456.5x", 45296.5},
        {"123456.5e3", 45296.5},
        {"246000", -1e9},
        {"236000", -1e9},
        {"235960", -1e9},
        {"12345", -1e9},
        {"", -1e9},
        {"ab3456", -1e9},  // every field must be digits
        {"12ab56", -1e9},
        {"1234ab", -1e9},
        {" 23456", -1e9},
        // Blanks around the time, as receivers pad fields.
        {" 123456", 45296},
        {"123456 ", 45296},
        {"\t123456.5 ", 45296.5},
        {" ", -1e9},
        {"-12345", -1e9},
    };
    for (const Row& r : rows)
        EXPECT_NEAR(FromNmeaTimeStr(r.text).GetInSeconds(), r.expected, 1e-6) << r.text;
}

TEST(TimeConv, NmeaTextsOut)
{
    EXPECT_EQ(ToNmeaDateStr(MAY_12), "120508");
    EXPECT_EQ(ToNmeaDateStr(Time(1999, 12, 31, 23, 0, 0, 0)), "311299");
    EXPECT_EQ(ToNmeaDateStr(Time()), "000000");
    EXPECT_EQ(ToNmeaTimeStr(TimeSpan(12, 34, 56), MillisecondsIfNotZero), "123456");
    EXPECT_EQ(ToNmeaTimeStr(TimeSpan(12, 34, 56.78), MillisecondsIfNotZero), "123456.78");
    // The hundredths keep their leading zero; written as ".7" the text would read back as 0.7 s.
    EXPECT_EQ(ToNmeaTimeStr(TimeSpan(12, 34, 56.07), MillisecondsIfNotZero), "123456.07");
    EXPECT_EQ(ToNmeaTimeStr(TimeSpan(12, 34, 56), MillisecondsAlways), "123456.00");
    EXPECT_EQ(ToNmeaTimeStr(TimeSpan(12, 34, 56.78), MillisecondsNever), "123456");
    // Whole days are dropped: 36 hours and 1 second leave 12:00:01.
    EXPECT_EQ(ToNmeaTimeStr(TimeSpan(36, 0, 1), MillisecondsNever), "120001");  // time of day
}

TEST(TimeConv, NmeaRoundTrip)
{
    // 8640000 hundredths make a day. The step of 997 shares no factor with 100, so the samples
    // pass through all hundredths of a second without trying every value.
    for (int hundredths = 0; hundredths < 8640000; hundredths += 997) {
        const TimeSpan span = TimeSpan::FromSeconds(hundredths / 100.0);
        const std::string text = ToNmeaTimeStr(span, MillisecondsIfNotZero);
        ASSERT_NEAR(FromNmeaTimeStr(text).GetInSeconds(), span.GetInSeconds(), 1e-6) << text;
    }
    // These hundred years are exactly the ones two digits can name, 80-99 and then 00-79.
    for (Time day(1980, 1, 1, 0, 0, 0, 0); day < Time(2080, 1, 1, 0, 0, 0, 0);
         day += TimeSpan(TimeSpan::Days, 13)) {
        // The last second of the day shows that the time is dropped and does not push the date to
        // the next day.
        const std::string text = ToNmeaDateStr(day + TimeSpan(23, 59, 59));
        ASSERT_EQ(FromNmeaDateStr(text), day) << text;
    }
}

TEST(TimeConv, DisplayTexts)
{
    EXPECT_EQ(GetTimestampStr(At(7, 8, 9, 45)), L"12.05.08 07:08:09.045");
    // The null time prints as zeros and without milliseconds, not as 30.12.99.
    EXPECT_EQ(GetTimestampStr(Time()), L"00.00.00 00:00:00");
    EXPECT_EQ(GetTimestampStr(Time(1901, 1, 2, 3, 4, 5, 6)), L"02.01.01 03:04:05.006");

    EXPECT_EQ(GetYMD(MAY_12, '-'), "2008-05-12");
    // A separator of 0 means none, rather than a NUL character in the text.
    EXPECT_EQ(GetYMD(MAY_12, 0), "20080512");
    EXPECT_EQ(GetYMD(Time(100, 2, 3, 0, 0, 0, 0), '/'), "0100/02/03");

    EXPECT_EQ(GetHMS(At(7, 8, 9, 45), MillisecondsNever, ':'), "07:08:09");
    // 45 ms are cut to 4 hundredths. The 5 ms below leave 0 hundredths, so their fraction is
    // dropped unless it is asked for always.
    EXPECT_EQ(GetHMS(At(7, 8, 9, 45), MillisecondsIfNotZero, 0), "070809.04");
    EXPECT_EQ(GetHMS(At(7, 8, 9, 5), MillisecondsIfNotZero, ':'), "07:08:09");
    EXPECT_EQ(GetHMS(At(7, 8, 9, 5), MillisecondsAlways, ':'), "07:08:09.00");
}

TEST(TimeConv, HostileTextsGiveNullOrInvalid)
{
    // Every prefix of well-formed texts, and their bytes replaced by odd ones, parse to a
    // well-defined result.
    const std::string texts[] = {"2008-05-12T12:20:30.25+02:00", "123456.789", "120508"};
    // A NUL can sit inside a std::string, and 0xFF is negative where char is signed, which the C
    // character functions do not accept. The signs, the point and the 'e' are characters that
    // number readers may take as part of a number.
    const char odd[] = {'\0', '\xff', '-', '+', '.', 'e', ' ', 'Z', '9'};
    for (const std::string& text : texts) {
        for (size_t length = 0; length <= text.size(); ++length) {
            for (size_t at = 0; at < length; ++at) {
                for (char c : odd) {
                    // Cutting and replacing are combined, and each result goes to all three
                    // parsers, whichever format it came from.
                    std::string bad = text.substr(0, length);
                    bad[at] = c;
                    // The null time and the -1e9 span are both finite, so this rules out NaN and
                    // infinity without asking whether the text was accepted.
                    EXPECT_TRUE(std::isfinite(FromXmlTime(bad).GetAbsSeconds()));
                    EXPECT_TRUE(std::isfinite(FromNmeaTimeStr(bad).GetInSeconds()));
                    EXPECT_TRUE(std::isfinite(FromNmeaDateStr(bad).GetAbsSeconds()));
                }
            }
        }
    }
}
