/*
 * Pins the exact texts Locale makes of numbers, dates and times, and the measuring system it
 * picks, for named locales. Locale::Initialize sets state that the whole process shares, so a test
 * has to call it before it asks for a text, and may call it again to switch.
 */
#include <gtest/gtest.h>

#include "core/Locale.h"
#include "core/String.h"

namespace {

// The last argument is milliseconds. A value of 42 shows the zero padding of fractions, and hour 0
// below shows how midnight reads on a twelve-hour clock.
const Time kAfternoon(2024, 1, 31, 14, 5, 9, 42);
const Time kMorning(2024, 1, 31, 0, 7, 3, 7);

// Each test picks its locale; the user's own is put back afterwards.
class LocaleTest : public testing::Test
{
protected:
    void TearDown() override { Locale::Initialize(); }
};

}  // namespace

TEST_F(LocaleTest, Numbers)
{
    struct Row
    {
        const char* locale;
        std::wstring integer;
        std::wstring negative;
        std::wstring real;
    };
    const Row rows[] = {
        {"en_US", L"1,234,567", L"-1,234,567", L"1,234.57"},
        {"de_DE", L"1.234.567", L"-1.234.567", L"1.234,57"},
        {"C", L"1234567", L"-1234567", L"1234.57"},
    };
    for (const Row& row : rows) {
        Locale::Initialize(row.locale);
        EXPECT_EQ(Locale::GetIntString(1234567), row.integer) << row.locale;
        EXPECT_EQ(Locale::GetIntString(-1234567), row.negative) << row.locale;
        EXPECT_EQ(Locale::GetDoubleString(1234.567, 2), row.real) << row.locale;
    }
    Locale::Initialize("en_US");
    // The second argument is the number of decimals. The half in 2.5 rounds up to 3, not to the
    // even 2, and a negative count is accepted.
    EXPECT_EQ(Locale::GetDoubleString(2.5, 0), L"3");
    EXPECT_EQ(Locale::GetDoubleString(0.125, -1), L"0");
}

TEST_F(LocaleTest, TimesOfATwelveHourLocale)
{
    Locale::Initialize("en_US");
    // Here the second argument counts the decimals of the seconds: 0 drops the fraction, and -1
    // drops the seconds too.
    EXPECT_EQ(Locale::GetTimeString(kAfternoon, 3), L"2:05:09.042 PM");
    EXPECT_EQ(Locale::GetTimeString(kAfternoon, 0), L"2:05:09 PM");
    EXPECT_EQ(Locale::GetTimeString(kAfternoon, -1), L"2:05 PM");
    // The fraction is cut, not rounded: 7 ms is 0.007 s, which would round to .01 but shows as
    // .00.
    EXPECT_EQ(Locale::GetTimeString(kMorning, 2), L"12:07:03.00 AM");
    // The absolute form stays on the 24-hour clock even in en_US.
    EXPECT_EQ(Locale::GetAbsoluteTimeString(kAfternoon, 1), L"14:05:09.0");
    EXPECT_EQ(Locale::GetAbsoluteTimeString(kMorning, 0), L"0:07:03");
}

TEST_F(LocaleTest, TimesOfATwentyFourHourLocale)
{
    Locale::Initialize("de_DE");
    EXPECT_EQ(Locale::GetTimeString(kAfternoon, 3), L"14:05:09,042");
    EXPECT_EQ(Locale::GetTimeString(kMorning, -1), L"00:07");
    // Five decimals are asked for, but the text ends at the third, the millisecond.
    EXPECT_EQ(Locale::GetAbsoluteTimeString(kMorning, 5), L"00:07:03,007");
}

TEST_F(LocaleTest, Dates)
{
    Locale::Initialize("en_US");
    EXPECT_EQ(Locale::GetDateString(kAfternoon, true), L"1/31/24");
    EXPECT_EQ(Locale::GetDateString(kAfternoon, false), L"Wednesday, January 31, 2024");
    EXPECT_EQ(Locale::GetDateTimeString(kAfternoon, -1), L"1/31/24 2:05 PM");
    Locale::Initialize("de_DE");
    EXPECT_EQ(Locale::GetDateString(kAfternoon, true), L"31.01.24");
}

TEST_F(LocaleTest, TimesWithoutACalendarDateGiveEmptyTexts)
{
    Locale::Initialize("en_US");
    const Time farFuture = Time::TimeDays(4e6);  // beyond the year 9999
    EXPECT_EQ(Locale::GetDateString(farFuture, true), L"");
    // The time of day alone gives an empty text too, although it shows no date.
    EXPECT_EQ(Locale::GetTimeString(farFuture, 0), L"");
    EXPECT_EQ(Locale::GetDateTimeString(farFuture, 0), L"");
}

TEST_F(LocaleTest, MeasuringSystem)
{
    Locale::Initialize("en_US");
    EXPECT_EQ(Locale::GetMeasuringSystem(), UnitsConv::FEET_AND_MILES);
    // The language is the same as in en_US, so the choice has to follow the region.
    Locale::Initialize("en_GB");
    EXPECT_EQ(Locale::GetMeasuringSystem(), UnitsConv::METRIC);
    Locale::Initialize("de_DE");
    EXPECT_EQ(Locale::GetMeasuringSystem(), UnitsConv::METRIC);
}
