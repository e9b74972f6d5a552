/*
 * Converts between UTC and local time along two paths and checks them against known values and
 * each other. One path uses the process's time zone, which a scoped object pins for the length of
 * a block; the other uses an explicit record of offsets and yearly switch rules. A record can also
 * be derived from the pinned zone for a given year, and the last test compares both paths through
 * a whole year. Most cases sit at or near a daylight saving switch, where an offset chosen from
 * the wrong side shows at once.
 */
#include <gtest/gtest.h>

#include "core/TimeConv.h"
#include "testsupport/ScopedTimeZone.h"

using namespace TimeConv;

namespace {

// Shortens the tables below by fixing the milliseconds at zero, which also keeps every value a
// whole number of seconds and exact equality usable.
Time T(int year, int month, int day, int hour, int minute, int second = 0)
{
    return Time(year, month, day, hour, minute, second, 0);
}

// POSIX zone rules count the offset westwards, so CET-1 means UTC+1. M3.5.0 is the last Sunday of
// March, switching at the default 02:00, and the /3 moves the October switch to 03:00.
const char* const BERLIN_RULE = "CET-1CEST,M3.5.0,M10.5.0/3";

// Berlin's rule since 1996: CET (UTC+1), CEST (UTC+2) from the last Sunday of March 02:00 to the
// last Sunday of October 03:00.
TimeZoneRecord BerlinRecord()
{
    TimeZoneRecord zone;
    // The bias is the number of minutes to add to local time to get UTC, and the daylight bias
    // comes on top of it in summer: 14:00 in July plus (-60 - 60) minutes is 12:00 UTC.
    zone.bias = -60;
    zone.standardName = L"CET";
    // The fields are year, month, day of week, day, hour and so on. With year 0 the day is a week
    // number within the month, 5 standing for the last, so this reads as the last Sunday of
    // October at 03:00. The hour is in the local time valid just before the switch.
    zone.standardDate = SystemTime{0, 10, 0, 5, 3, 0, 0, 0};
    zone.daylightName = L"CEST";
    zone.daylightDate = SystemTime{0, 3, 0, 5, 2, 0, 0, 0};
    zone.daylightBias = -60;
    return zone;
}

// Sydney: AEST (UTC+10), AEDT (UTC+11) from the first Sunday of October 02:00 to the first
// Sunday of April 03:00.
TimeZoneRecord SydneyRecord()
{
    TimeZoneRecord zone;
    zone.bias = -600;
    // Daylight time ends in April and starts in October, so it runs across the new year, and a
    // conversion can't assume that the start comes before the end within one year.
    zone.standardDate = SystemTime{0, 4, 0, 1, 3, 0, 0, 0};
    zone.daylightDate = SystemTime{0, 10, 0, 1, 2, 0, 0, 0};
    zone.daylightBias = -60;
    return zone;
}

}  // namespace

TEST(TimeZone, UtcToLocalFollowsTheTzDatabase)
{
    struct Row
    {
        const char* zone;
        Time utc, local;
    };
    // At Berlin's March switch one second of UTC, from 00:59:59 to 01:00:00, moves local time from
    // 01:59:59 to 03:00:00. No row uses the local hour that is repeated in autumn, since it
    // belongs to two UTC times and couldn't be converted back uniquely.
    const Row rows[] = {
        {"Europe/Berlin", T(2008, 1, 15, 12, 0), T(2008, 1, 15, 13, 0)},
        {"Europe/Berlin", T(2008, 7, 15, 12, 0), T(2008, 7, 15, 14, 0)},
        {"Europe/Berlin", T(2008, 3, 30, 0, 59, 59), T(2008, 3, 30, 1, 59, 59)},
        {"Europe/Berlin", T(2008, 3, 30, 1, 0), T(2008, 3, 30, 3, 0)},
        {"Europe/Berlin", T(1975, 7, 1, 12, 0), T(1975, 7, 1, 13, 0)},  // no DST back then
        {BERLIN_RULE, T(2008, 7, 15, 12, 0), T(2008, 7, 15, 14, 0)},
        {"America/New_York", T(2008, 7, 4, 12, 0), T(2008, 7, 4, 8, 0)},
        {"America/New_York", T(2008, 1, 1, 3, 0), T(2007, 12, 31, 22, 0)},
        {"Australia/Sydney", T(2008, 1, 1, 0, 0), T(2008, 1, 1, 11, 0)},
        {"Australia/Sydney", T(2008, 7, 1, 0, 0), T(2008, 7, 1, 10, 0)},
        {"UTC", T(2008, 7, 1, 0, 0), T(2008, 7, 1, 0, 0)},
    };
    for (const Row& r : rows) {
        ScopedTimeZone zone(r.zone);
        EXPECT_EQ(UtcToLocal(r.utc), r.local) << r.zone << " " << ToXmlTime(r.utc, {});
        EXPECT_EQ(LocalToUtc(r.local, nullptr, DaylightAsGiven), r.utc) << r.zone;
        EXPECT_EQ(LocalToUtc(r.local, nullptr, DaylightApply), r.utc) << r.zone;
    }
}

TEST(TimeZone, FractionsKeptAndNullStaysNull)
{
    ScopedTimeZone zone("Europe/Berlin");
    const Time utc = Time(2008, 7, 15, 12, 0, 0, 123.456);
    EXPECT_DOUBLE_EQ(UtcToLocal(utc).GetAbsSeconds(), utc.GetAbsSeconds() + 7200);
    EXPECT_TRUE(UtcToLocal(Time()).IsNull());
    EXPECT_TRUE(LocalToUtc(Time(), nullptr, DaylightAsGiven).IsNull());
    // A value far beyond the calendar's range gives the null time.
    EXPECT_TRUE(UtcToLocal(Time::TimeSeconds(1e300)).IsNull());
}

TEST(TimeZone, IgnoringDaylightSavingUsesTheStandardOffset)
{
    ScopedTimeZone zone("Europe/Berlin");
    // The standard offset is used even in July, so 14:00 becomes 13:00 UTC instead of the 12:00
    // that the summer offset would give.
    EXPECT_EQ(LocalToUtc(T(2008, 7, 15, 14, 0), nullptr, DaylightIgnore), T(2008, 7, 15, 13, 0));
    EXPECT_EQ(LocalToUtc(T(2008, 1, 15, 14, 0), nullptr, DaylightIgnore), T(2008, 1, 15, 13, 0));
}

TEST(TimeZone, RecordRulesAtTheirTransitions)
{
    struct Row
    {
        TimeZoneRecord zone;
        Time local, utc;
    };
    // These rows hold in both directions. On 26 October 02:59 still counts as daylight time and
    // gives 00:59 UTC, while 03:00 is standard time and gives 02:00 UTC; the local minutes between
    // those UTC times are the repeated ones.
    const Row rows[] = {
        {BerlinRecord(), T(2008, 1, 15, 13, 0), T(2008, 1, 15, 12, 0)},
        {BerlinRecord(), T(2008, 7, 15, 14, 0), T(2008, 7, 15, 12, 0)},
        {BerlinRecord(), T(2008, 3, 30, 1, 59), T(2008, 3, 30, 0, 59)},
        {BerlinRecord(), T(2008, 3, 30, 3, 0), T(2008, 3, 30, 1, 0)},
        {BerlinRecord(), T(2008, 10, 26, 2, 59), T(2008, 10, 26, 0, 59)},
        {BerlinRecord(), T(2008, 10, 26, 3, 0), T(2008, 10, 26, 2, 0)},
        {SydneyRecord(), T(2008, 1, 1, 11, 0), T(2008, 1, 1, 0, 0)},
        {SydneyRecord(), T(2008, 7, 1, 10, 0), T(2008, 7, 1, 0, 0)},
        {SydneyRecord(), T(2008, 4, 6, 2, 59), T(2008, 4, 5, 15, 59)},
        {SydneyRecord(), T(2008, 4, 6, 3, 0), T(2008, 4, 5, 17, 0)},
        {SydneyRecord(), T(2008, 10, 5, 3, 0), T(2008, 10, 4, 16, 0)},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(LocalToUtc(r.local, &r.zone, DaylightAsGiven), r.utc) << ToXmlTime(r.local, {});
        EXPECT_EQ(UtcToLocal(r.utc, r.zone), r.local) << ToXmlTime(r.utc, {});
    }
}

TEST(TimeZone, IgnoringDaylightSavingLeavesTheCallersRecordAlone)
{
    const TimeZoneRecord zone = BerlinRecord();
    TimeZoneRecord callers = zone;
    EXPECT_EQ(LocalToUtc(T(2008, 7, 15, 14, 0), &callers, DaylightIgnore), T(2008, 7, 15, 13, 0));
    // Ignoring daylight saving must not be done by clearing the switch dates in the caller's own
    // record: the months are still there, and the next call with the same record applies the
    // summer offset again.
    EXPECT_EQ(callers.standardDate.month, 10);
    EXPECT_EQ(callers.daylightDate.month, 3);
    EXPECT_EQ(LocalToUtc(T(2008, 7, 15, 14, 0), &callers, DaylightApply), T(2008, 7, 15, 12, 0));
    const auto otherMode = static_cast<DaylightSavingsMode>(5);  // applies the rules too
    EXPECT_EQ(LocalToUtc(T(2008, 7, 15, 14, 0), &callers, otherMode), T(2008, 7, 15, 12, 0));
}

TEST(TimeZone, RecordFromTheSystemZone)
{
    {
        ScopedTimeZone pinned("Europe/Berlin");
        const TimeZoneRecord zone = TimeZoneRecord::FromSystemZone(2008);
        const TimeZoneRecord expected = BerlinRecord();
        EXPECT_EQ(zone.bias, -60);
        EXPECT_EQ(zone.daylightBias, -60);
        EXPECT_EQ(zone.standardName, L"CET");
        EXPECT_EQ(zone.daylightName, L"CEST");
        // Only the fields that make up the rule are compared, for the daylight and the standard
        // switch in turn.
        for (const auto& [got, want] : {std::pair{zone.daylightDate, expected.daylightDate},
                                        std::pair{zone.standardDate, expected.standardDate}}) {
            EXPECT_EQ(got.month, want.month);
            EXPECT_EQ(got.dayOfWeek, want.dayOfWeek);
            EXPECT_EQ(got.day, want.day);
            EXPECT_EQ(got.hour, want.hour);
            EXPECT_EQ(got.minute, want.minute);
        }
    }
    {
        ScopedTimeZone pinned("Asia/Tokyo");
        const TimeZoneRecord zone = TimeZoneRecord::FromSystemZone(2008);
        EXPECT_EQ(zone.bias, -540);
        EXPECT_FALSE(zone.HasDaylightSaving());
    }
}

TEST(TimeZone, RecordFromTheSystemZoneAgreesHourByHour)
{
    for (const char* name :
         {"Europe/Berlin", "America/New_York", "Australia/Sydney", BERLIN_RULE}) {
        ScopedTimeZone pinned(name);
        const TimeZoneRecord zone = TimeZoneRecord::FromSystemZone(2009);
        // Half-hour steps give 17520 comparisons a zone. Going from UTC to local keeps each one
        // unambiguous, even in the repeated hour, and Sydney's last steps already fall in the
        // local year 2010.
        for (Time utc = T(2009, 1, 1, 0, 0); utc < T(2010, 1, 1, 0, 0);
             utc += TimeSpan(TimeSpan::Minutes, 30)) {
            ASSERT_EQ(UtcToLocal(utc, zone), UtcToLocal(utc)) << name << ToXmlTime(utc, {});
        }
    }
}
