// When the program may look for an update by itself.
#include "app/shell/update/UpdateSchedule.h"

#include <gtest/gtest.h>

#include "app/shell/shared/AppConstants.h"
#include "core/RegistryKey.h"
#include "testsupport/SettingsTestEnv.h"

namespace {

// The tests share one stored value, LastCheck under Updater, so every test sets its own state
// first and passes the present moment in as an argument; no real clock is read.
class UpdateScheduleTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        RegistryKey::SetAppSection(AppConstants::kAppSection);
    }
    // Writes raw text past NoteCheck, so a test can plant values of its own choosing.
    static void Store(const std::wstring& text)
    {
        RegistryKey(L"Updater", RegistryKey::CurrentUserApp, true).WriteString(L"LastCheck", text);
    }

    const Time day = Time(2026, 3, 2, 10, 0, 0, 0);
};

}  // namespace

TEST_F(UpdateScheduleTest, ANotedMomentHoldsChecksForSevenDays)
{
    EXPECT_TRUE(UpdateSchedule::IsCheckDue(day)) << "nothing noted";
    ASSERT_TRUE(UpdateSchedule::NoteCheck(day));
    EXPECT_NEAR(UpdateSchedule::ReadLastCheck(day).GetAbsSeconds(), day.GetAbsSeconds(), 0.01);
    // The limit itself counts as due: after 7 * 86400 = 604800 seconds a check may run, after
    // 604799 it may not.
    const struct
    {
        double seconds;  // after the noted moment
        bool due;
    } rows[] = {{0, false},
                {6 * 86400.0, false},
                {7 * 86400.0 - 1, false},
                {7 * 86400.0, true},
                {30 * 86400.0, true}};
    for (const auto& row : rows)
        EXPECT_EQ(UpdateSchedule::IsCheckDue(day + TimeSpan(TimeSpan::Seconds, row.seconds)),
                  row.due)
            << row.seconds;
    UpdateSchedule::Clear();
    EXPECT_TRUE(UpdateSchedule::ReadLastCheck(day).IsNull());
    EXPECT_TRUE(UpdateSchedule::IsCheckDue(day));
}

TEST_F(UpdateScheduleTest, AValueThatIsNoNumberOrLiesAheadReadsAsMissing)
{
    // to_wstring keeps six decimals of a day, about 0.09 seconds, which is ample for an offset of
    // a whole day.
    const std::wstring later = std::to_wstring(day.GetAbsDays() + 1);
    for (const wchar_t* text : {L"", L"abc", L"46083.4x", L"nan", L"inf", L"1e400", L"-inf"}) {
        Store(text);
        EXPECT_TRUE(UpdateSchedule::ReadLastCheck(day).IsNull()) << text;
        EXPECT_TRUE(UpdateSchedule::IsCheckDue(day)) << text;
    }
    Store(later);
    EXPECT_TRUE(UpdateSchedule::ReadLastCheck(day).IsNull()) << "a clock set back";
    EXPECT_TRUE(UpdateSchedule::IsCheckDue(day));
    // The counterpart to the rejected values: a moment one day back, written the same way, is read
    // and holds the check, so the rejections come from the values and not from how Store writes
    // them.
    Store(std::to_wstring(day.GetAbsDays() - 1));
    EXPECT_FALSE(UpdateSchedule::IsCheckDue(day));
}
