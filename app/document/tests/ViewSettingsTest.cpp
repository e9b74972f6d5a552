/*
 * Checks the view options against a settings store: what an empty store yields, how values carry
 * over into a second object, and which events a change raises. The event tests subscribe a handler
 * that appends each event's number to a string, change an option and compare the string straight
 * afterwards, so they also require that the handler has run by the time Set returns.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/document/bus/GEventManagerImpl.h"
#include "app/document/bus/GEventTypes.h"
#include "app/document/bus/ViewSettings.h"
#include "app/document/tree/SettingsKey.h"
#include "commonui/OptUnits.h"
#include "testsupport/SettingsTestEnv.h"

namespace {

class ViewSettingsTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        RegistryKey::SetAppSection(L"Tarnuvell\\Brenvolt");
    }
};

}  // namespace

TEST_F(ViewSettingsTest, AnEmptyStoreGivesTheDefaults)
{
    ViewSettings view;
    EXPECT_EQ(view.CenterX().Get(), 0.0);
    EXPECT_EQ(view.CenterY().Get(), 0.0);
    EXPECT_EQ(view.Mpp().Get(), 20000.0);
    EXPECT_TRUE(view.ShowMap().Get());
    EXPECT_TRUE(view.ShowArrows().Get());
    EXPECT_TRUE(view.ShowScale().Get());
    EXPECT_TRUE(view.ShowDeleted().Get());
    EXPECT_FALSE(view.ShowMapCenter().Get());
    EXPECT_FALSE(view.ShowFps().Get());
    EXPECT_EQ(view.ColorBy().Get(), 0);
}

TEST_F(ViewSettingsTest, ValuesAreStoredLocaleFreeUnderTheViewSection)
{
    {
        // This object is gone before the next one is made, so the second cannot lean on the first
        // still being alive.
        ViewSettings view;
        view.Mpp().Set(12.5);
        view.ColorBy().Set(3);
    }
    ViewSettings again;
    EXPECT_EQ(again.Mpp().Get(), 12.5);
    EXPECT_EQ(again.ColorBy().Get(), 3);
    EXPECT_EQ(MakeSettingsKey(L"View").ReadReal(L"Mpp", 0), 12.5);
    EXPECT_EQ(MakeSettingsKey(L"View").GetPath(),
              RegistryKey(L"Settings\\View", RegistryKey::CurrentUserApp, false).GetPath());
}

TEST_F(ViewSettingsTest, ChangesRaiseViewAndUnitEvents)
{
    GEventManagerImpl bus;  // with the default notificator
    ASSERT_TRUE(bus.HasNotificator());
    std::string events;
    bus.Subscribe(
        {GEvent::VIEW_SETTINGS, GEvent::UNIT_OPTIONS},
        [&] { events += std::to_string(bus.GetEvent().first) + " "; }, 3);
    ViewSettings& view = AppSettings::Instance().View();
    // Setting true first fixes the starting value, and clearing the string drops whatever that
    // raised, so only the change to false is counted.
    view.ShowMap().Set(true);
    events.clear();
    view.ShowMap().Set(false);
    EXPECT_EQ(events, "11 ");
    events.clear();
    OptUnits::GetInstance().GetMeasuringSystemI()->Set(1);
    EXPECT_EQ(events, "12 ");
}

TEST_F(ViewSettingsTest, TheProgramsBusHearsUnitChanges)
{
    // The handler outlives the test on the process-wide bus, so it owns what it writes to.
    const auto events = std::make_shared<std::string>();
    GEventManagerImpl& bus = GEventManagerImpl::Instance();
    bus.Subscribe(
        {GEvent::VIEW_SETTINGS, GEvent::UNIT_OPTIONS},
        [events, &bus] { *events += std::to_string(bus.GetEvent().first) + " "; }, 3);
    TnvOptionTI<int>& system = *OptUnits::GetInstance().GetMeasuringSystemI();
    // Picking a value other than the present one makes this a real change whatever was set before:
    // 0 becomes 1, anything else becomes 0.
    system.Set(system.Get() == 0 ? 1 : 0);
    EXPECT_EQ(*events, "12 ");
}
