/*
 * Checks that a speed stored under the application's own key is read by the settings object and
 * afterwards found only under the settings key.
 */
#include "app/filters/FilterTimeSetSettings.h"

#include <gtest/gtest.h>

#include "app/document/tree/SettingsKey.h"
#include "testsupport/SettingsTestEnv.h"

namespace {

class FilterTimeSetSettingsTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        RegistryKey::SetAppSection(L"Tarnuvell\\Brenvolt");
    }
};

}  // namespace

TEST_F(FilterTimeSetSettingsTest, TheSpeedOfAnEarlierVersionMovesUnderSettings)
{
    RegistryKey(L"FilterTimeSet", RegistryKey::CurrentUserApp, true).WriteReal(L"Speed", 42.5);
    EXPECT_EQ(FilterTimeSetSettings().speed.Get(), 42.5);
    EXPECT_EQ(MakeSettingsKey(L"FilterTimeSet").ReadReal(L"Speed", 0), 42.5);
    // The fallback 0 differs from the 42.5 written above, so reading 0 shows the old value is
    // gone.
    const RegistryKey old(L"FilterTimeSet", RegistryKey::CurrentUserApp, false);
    EXPECT_EQ(old.ReadReal(L"Speed", 0), 0);
}
