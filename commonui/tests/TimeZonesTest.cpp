/*
 * Checks how TimeZones orders and names its zones, keeps the chosen method and zone in the
 * settings store, and shifts UTC times for display. Where exact indices matter, the object is
 * built from the short list kIds through TimeZonesTestAccess; one test takes the system's own list
 * instead. An object built after a write shows what a later program start would read back. Writes
 * made by one step stay in the store for the steps after it, so their order within a test matters.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commonui/TimeZoneList.h"
#include "commonui/TimeZones.h"
#include "core/RegistryKey.h"
#include "core/TimeConv.h"
#include "testsupport/ScopedTimeZone.h"
#include "testsupport/SettingsTestEnv.h"

// Calls new inside this struct, so access granted to the struct is enough; std::make_unique would
// call the constructor from library code instead.
struct TimeZonesTestAccess
{
    static std::unique_ptr<TimeZones> Make(const std::vector<std::string>& ids,
                                           const std::string& systemId)
    {
        return std::unique_ptr<TimeZones>(new TimeZones(ids, systemId));
    }
    static std::unique_ptr<TimeZones> MakeFromSystem()
    {
        return std::unique_ptr<TimeZones>(new TimeZones());
    }
};

namespace {

// In list order: New York, UTC, Berlin, Kathmandu, Sydney.
const std::vector<std::string> kIds = {"Europe/Berlin", "Australia/Sydney", "Bogus/Zone",
                                       "Etc/UTC",       "America/New_York", "Asia/Kathmandu"};
// Positions after sorting by standard offset: -5:00, 0, +1:00, +5:45, +10:00. Bogus/Zone names no
// real zone and is dropped, so six ids give five entries. Another id in kIds can shift these
// numbers.
enum : int
{
    NEW_YORK = 0,
    UTC_ZONE = 1,
    BERLIN = 2,
    KATHMANDU = 3,
    SYDNEY = 4
};

RegistryKey GeneralKey()
{
    return RegistryKey(L"General", RegistryKey::CurrentUserApp, true);
}

Time Utc(int year, int month, int day, int hour, int minute, int second, double ms = 0)
{
    return Time(year, month, day, hour, minute, second, ms);
}

}  // namespace

class TimeZonesTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        RegistryKey::SetAppSection(L"Tarnuvell\\Brenvolt");
    }

    static std::unique_ptr<TimeZones> Make(const std::string& systemId = "Europe/Berlin")
    {
        return TimeZonesTestAccess::Make(kIds, systemId);
    }

    // Pins local time to Berlin, so the local-time expectations hold on a machine in any zone. As
    // a member it is in force before SetUp runs and until after TearDown.
    ScopedTimeZone m_zone{"Europe/Berlin"};
};

TEST_F(TimeZonesTest, ZonesAreOrderedByStandardOffsetThenIdAndNamedWithIt)
{
    auto zones = Make();
    // The old entry must be gone afterwards: GetAllTimeZones replaces the contents of the vector
    // rather than appending to them.
    std::vector<std::wstring> names{L"left over"};
    zones->GetAllTimeZones(names);
    const std::vector<std::wstring> expected = {
        L"(UTC-05:00) America/New_York", L"(UTC) Etc/UTC", L"(UTC+01:00) Europe/Berlin",
        L"(UTC+05:45) Asia/Kathmandu", L"(UTC+10:00) Australia/Sydney"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(zones->GetTimeZonesCount(), 5);
    EXPECT_EQ(zones->GetSystemTimeZoneIndex(), BERLIN);
    // The system zone is looked up by id in the list; one that is not listed gives -1.
    EXPECT_EQ(Make("America/Sao_Paulo")->GetSystemTimeZoneIndex(), -1);

    // In summer too the standard offset decides: London stays before Berlin, named UTC.
    TimeZoneList summer({"Europe/Berlin", "Europe/London", "Africa/Lagos"},
                        Utc(2024, 7, 1, 12, 0, 0));
    // Lagos and Berlin share the standard offset +1:00, so the id breaks the tie and Africa comes
    // before Europe. Index 3 is one past the end and gives an empty name.
    EXPECT_EQ(summer.GetDisplayName(0), L"(UTC) Europe/London");
    EXPECT_EQ(summer.GetDisplayName(1), L"(UTC+01:00) Africa/Lagos");
    EXPECT_EQ(summer.GetDisplayName(2), L"(UTC+01:00) Europe/Berlin");
    EXPECT_EQ(summer.GetDisplayName(3), L"");
}

TEST_F(TimeZonesTest, StoredSettingsAreReadOnceWithTheirFallbacks)
{
    // A method outside 0 to 2 falls back to local time. A stored zone counts only if it is an
    // index in the list: 4 gives Sydney, while 500 and 0xFFFFFFFF fall back to the system zone. If
    // that is not listed either, the zone is -1, as in the last row.
    const struct
    {
        const wchar_t* method;  // stored method, or null for none
        unsigned method_value;
        const wchar_t* custom;
        unsigned custom_value;
        std::string systemId;
        TimeZoneSettings::Method expectedMethod;
        int expectedZone;
    } rows[] = {
        {nullptr, 0, nullptr, 0, "Europe/Berlin", TimeZoneSettings::SHOW_LOCAL_TIME, BERLIN},
        {L"TimeZoneMethod", 7, L"TimeZoneCustom", 500, "Europe/Berlin",
         TimeZoneSettings::SHOW_LOCAL_TIME, BERLIN},
        {L"TimeZoneMethod", 0, L"TimeZoneCustom", 4, "Europe/Berlin", TimeZoneSettings::SHOW_UTC,
         SYDNEY},
        {L"TimeZoneMethod", 2, L"TimeZoneCustom", 0xFFFFFFFF, "Asia/Kathmandu",
         TimeZoneSettings::SHOW_CHOSEN_ZONE, KATHMANDU},
        {L"TimeZoneMethod", 2, L"TimeZoneCustom", 500, "Not/Listed",
         TimeZoneSettings::SHOW_CHOSEN_ZONE, -1},
    };
    for (const auto& row : rows) {
        // Without this, values from the row before would survive, and the first row needs both of
        // them absent.
        GeneralKey().ClearSection();
        if (row.method)
            GeneralKey().WriteDword(row.method, row.method_value);
        if (row.custom)
            GeneralKey().WriteDword(row.custom, row.custom_value);
        const TimeZoneSettings settings = Make(row.systemId)->GetTZSettings();
        EXPECT_EQ(settings.method, row.expectedMethod) << row.method_value;
        EXPECT_EQ(settings.customZone, row.expectedZone) << row.custom_value;
    }
}

TEST_F(TimeZonesTest, SetWritesOnlyWhatChanged)
{
    auto zones = Make();
    const std::string before = ReadStoreFile();
    // With an empty store the current settings are local time and the system zone, Berlin. Zone -1
    // keeps that zone, and the next call names it outright, so neither is a change and both return
    // false.
    EXPECT_FALSE(zones->SetTZSettings(TimeZoneSettings(TimeZoneSettings::SHOW_LOCAL_TIME, -1)));
    EXPECT_FALSE(zones->SetTZSettings(TimeZoneSettings(TimeZoneSettings::SHOW_LOCAL_TIME, BERLIN)));
    EXPECT_EQ(ReadStoreFile(), before) << "nothing is written";

    EXPECT_TRUE(zones->SetTZSettings(TimeZoneSettings(TimeZoneSettings::SHOW_LOCAL_TIME, SYDNEY)));
    // Only the zone changed, yet the method is stored along with it, and so is the zone's id. The
    // default 9 is no valid result, so a missing value would show.
    EXPECT_EQ(GeneralKey().ReadDword(L"TimeZoneMethod", 9), 1u);
    EXPECT_EQ(GeneralKey().ReadDword(L"TimeZoneCustom", 9), unsigned(SYDNEY));
    EXPECT_EQ(GeneralKey().ReadString(L"TimeZoneCustomId", L""), L"Australia/Sydney");

    EXPECT_TRUE(zones->SetTZSettings(TimeZoneSettings(TimeZoneSettings::SHOW_CHOSEN_ZONE, -1)));
    EXPECT_EQ(zones->GetTZSettings().customZone, SYDNEY) << "a negative zone keeps the current";
    EXPECT_EQ(GeneralKey().ReadDword(L"TimeZoneMethod", 9), 2u);
    EXPECT_EQ(GeneralKey().ReadDword(L"TimeZoneCustom", 9), unsigned(SYDNEY));

    const TimeZoneSettings again = Make()->GetTZSettings();
    EXPECT_EQ(again.method, TimeZoneSettings::SHOW_CHOSEN_ZONE);
    EXPECT_EQ(again.customZone, SYDNEY);
}

TEST_F(TimeZonesTest, AZoneIsFoundByItsIdAfterTheListChanged)
{
    Make()->SetTZSettings(TimeZoneSettings(TimeZoneSettings::SHOW_CHOSEN_ZONE, KATHMANDU));
    // A tz database update adds zones in front of it: the stored index now names another zone.
    std::vector<std::string> updated = kIds;
    // The new order is Honolulu, New York, UTC, Berlin, Kolkata, Kathmandu, Tokyo, Sydney. The
    // stored index 3 now names Berlin, while the stored id leads to Kathmandu at 5.
    updated.insert(updated.end(), {"Asia/Tokyo", "Pacific/Honolulu", "Asia/Kolkata"});
    auto zones = TimeZonesTestAccess::Make(updated, "Europe/Berlin");
    std::vector<std::wstring> names;
    zones->GetAllTimeZones(names);
    EXPECT_NE(names[KATHMANDU], L"(UTC+05:45) Asia/Kathmandu");
    EXPECT_EQ(names[zones->GetTZSettings().customZone], L"(UTC+05:45) Asia/Kathmandu");

    // An id that is no longer listed leaves the stored index in charge.
    GeneralKey().WriteString(L"TimeZoneCustomId", L"Gone/Away");
    GeneralKey().WriteDword(L"TimeZoneCustom", UTC_ZONE);
    EXPECT_EQ(Make()->GetTZSettings().customZone, UTC_ZONE);
    // An index without a zone stores no id that could win later.
    Make()->SetTZSettings(TimeZoneSettings(TimeZoneSettings::SHOW_CHOSEN_ZONE, 40));
    // The write replaces the old id "Gone/Away" with an empty text. The default "x" tells that
    // empty value from a missing one.
    EXPECT_EQ(GeneralKey().ReadString(L"TimeZoneCustomId", L"x"), L"");
}

TEST_F(TimeZonesTest, FromUtcByMethod)
{
    auto zones = Make();
    const Time summer = Utc(2024, 7, 1, 12, 0, 0, 250);
    zones->SetTZSettings(TimeZoneSettings(TimeZoneSettings::SHOW_UTC, -1));
    EXPECT_EQ(zones->FromUtc(summer), summer);
    zones->SetTZSettings(TimeZoneSettings(TimeZoneSettings::SHOW_LOCAL_TIME, -1));
    EXPECT_EQ(zones->FromUtc(summer), TimeConv::UtcToLocal(summer));
    // Berlin is two hours ahead of UTC in July, and the 250 milliseconds must survive the shift.
    // Comparing with UtcToLocal alone would not show that the pinned zone is in force.
    EXPECT_EQ(zones->FromUtc(summer), Utc(2024, 7, 1, 14, 0, 0, 250));
    // The local-time method is still set here: FromUtc adds two hours, but ToUtc is expected to
    // hand its argument back unchanged.
    EXPECT_EQ(zones->ToUtc(summer), summer);

    // Each row uses the offset valid at its own moment, not the standard offset that orders the
    // list. Sydney is at +11:00 in January although it sorts at +10:00, and New York in March 2006
    // is still at -5:00, giving 07:00 where the later rules would give 08:00. A default Time stays
    // as it is, and zone 40, which is not in the list, leaves the time in UTC.
    const struct
    {
        int zone;
        Time utc;
        Time shown;
    } rows[] = {
        // New York springs forward on 2024-03-10 at 07:00 UTC.
        {NEW_YORK, Utc(2024, 3, 10, 6, 59, 59, 250), Utc(2024, 3, 10, 1, 59, 59, 250)},
        {NEW_YORK, Utc(2024, 3, 10, 7, 0, 0, 250), Utc(2024, 3, 10, 3, 0, 0, 250)},
        // Before the U.S. rules changed in 2007, daylight saving began in April.
        {NEW_YORK, Utc(2006, 3, 15, 12, 0, 0), Utc(2006, 3, 15, 7, 0, 0)},
        {SYDNEY, Utc(2024, 1, 1, 0, 0, 0), Utc(2024, 1, 1, 11, 0, 0)},
        {KATHMANDU, Utc(2024, 1, 1, 0, 0, 0), Utc(2024, 1, 1, 5, 45, 0)},
        {BERLIN, Time(), Time()},
        {40, summer, summer},
    };
    for (const auto& row : rows) {
        zones->SetTZSettings(TimeZoneSettings(TimeZoneSettings::SHOW_CHOSEN_ZONE, row.zone));
        EXPECT_EQ(zones->FromUtc(row.utc), row.shown)
            << "zone " << row.zone << ": "
            << TimeConv::ToXmlTime(row.utc, TimeConv::MillisecondsAlways);
    }

    // A chosen method without a zone shows UTC.
    auto unlisted = Make("Not/Listed");
    // The loop left index 40 in the store and the system id is not listed, so there is no zone to
    // fall back on, and -1 keeps it that way.
    unlisted->SetTZSettings(TimeZoneSettings(TimeZoneSettings::SHOW_CHOSEN_ZONE, -1));
    EXPECT_EQ(unlisted->FromUtc(summer), summer);
}

TEST_F(TimeZonesTest, TheSystemListAndZone)
{
    // Must come before MakeFromSystem, which takes the system zone from the environment set here.
    ScopedTimeZone zone("Asia/Kathmandu");
    auto zones = TimeZonesTestAccess::MakeFromSystem();
    std::vector<std::wstring> names;
    zones->GetAllTimeZones(names);
    ASSERT_EQ(static_cast<int>(names.size()), zones->GetTimeZonesCount());
    EXPECT_GT(names.size(), 300u);
    const int system = zones->GetSystemTimeZoneIndex();
    // Stops the test before a -1 could be used as an index into names.
    ASSERT_GE(system, 0);
    EXPECT_EQ(names[system], L"(UTC+05:45) Asia/Kathmandu");
    EXPECT_NE(std::find(names.begin(), names.end(), L"(UTC) UTC"), names.end());
}

// Needs no fixture, because TimeZoneSettings is tested here as a plain value without the store.
TEST(TimeZoneSettingsTest, SetMethodMapsUnknownValuesToLocalTime)
{
    TimeZoneSettings settings;
    EXPECT_EQ(settings.method, TimeZoneSettings::SHOW_LOCAL_TIME);
    EXPECT_EQ(settings.customZone, -1);
    const int values[] = {0, 1, 2, 3, -1, 7};
    const TimeZoneSettings::Method expected[] = {
        TimeZoneSettings::SHOW_UTC,         TimeZoneSettings::SHOW_LOCAL_TIME,
        TimeZoneSettings::SHOW_CHOSEN_ZONE, TimeZoneSettings::SHOW_LOCAL_TIME,
        TimeZoneSettings::SHOW_LOCAL_TIME,  TimeZoneSettings::SHOW_LOCAL_TIME};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(settings.SetMethod(values[i]), expected[i]);
        EXPECT_EQ(settings.method, expected[i]);
    }
}
