/*
 * Checks the palette and map layer popups, which are filled when they open, and the commands
 * behind the layer entries. Attaching a menu ties its filling to aboutToShow, which the tests emit
 * by hand in place of a user opening it; the entries are put in behind a placeholder action. A
 * layer command changes MapViewState and the view settings, and the menu shows the new check mark
 * at its next opening.
 */
#include <string>
#include <vector>

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include "app/document/bus/GEventManagerImpl.h"
#include "app/document/bus/GEventTypes.h"
#include "app/document/bus/ViewSettings.h"
#include "app/mapview/tiles/MapLayersImpl.h"
#include "app/mapview/trackview/DynamicMenuEntries.h"
#include "app/mapview/trackview/MapLayerCommandTable.h"
#include "app/mapview/trackview/MapViewMenus.h"
#include "app/mapview/trackview/MapViewResources.h"
#include "app/mapview/trackview/MapViewState.h"
#include "baseui/WidgetIds.h"
#include "testsupport/SettingsTestEnv.h"

namespace {

// Sets the settings' section and registers the map view's resources before each test, after the
// base class has prepared the settings.
class MapViewMenusTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        RegistryKey::SetAppSection(L"Tarnuvell\\Brenvolt");
        RegisterMapViewResources();
    }

    // "name*" for a checked entry, in menu order, placeholders and others as "-".
    static std::string Entries(QMenu& menu)
    {
        std::string text;
        for (QAction* action : menu.actions()) {
            // Actions without a command name are written out too, so the placeholder keeps its
            // place in the text and an unexpected extra action makes the comparison fail.
            if (!action->isVisible() || !action->objectName().startsWith("cmd-")) {
                text += "- ";
                continue;
            }
            text += action->objectName().toStdString() + (action->isChecked() ? "* " : " ");
        }
        return text;
    }
};

}  // namespace

TEST_F(MapViewMenusTest, PalettesPopupListsEachPaletteOnceWithTheChosenOneChecked)
{
    // Positions count from 0, so 2 checks the third entry, cmd-33302.
    AppSettings::Instance().View().ColorBy().Set(2);
    QMenu menu;
    QAction* placeholder = menu.addAction("palettes");
    menu.addAction("after")->setObjectName("cmd-100");
    AttachPalettesMenu(menu, *placeholder);
    // Opened twice on purpose: the second filling has to replace the entries of the first, not add
    // to them.
    emit menu.aboutToShow();
    emit menu.aboutToShow();
    // The placeholder comes first, then seven palettes, then the action that was there before and
    // must stay behind them.
    EXPECT_EQ(Entries(menu),
              "- cmd-33300 cmd-33301 cmd-33302* cmd-33303 cmd-33304 cmd-33305 "
              "cmd-33306 cmd-100 ");
    EXPECT_EQ(menu.actions()[1]->text(), "Segments");
}

TEST_F(MapViewMenusTest, LayersPopupAndCommandsSelectTheLayerAndShowTheMap)
{
    QMenu menu;
    QAction* placeholder = menu.addAction("layers");
    AttachMapLayersMenu(menu, *placeholder);
    emit menu.aboutToShow();
    emit menu.aboutToShow();
    const int count = GetMapLayers().GetCount();
    // One action for each layer plus the placeholder, also after two openings.
    ASSERT_EQ(menu.actions().size(), count + 1);
    EXPECT_EQ(menu.actions()[1]->text(), "OpenStreetMap");

    GEventManagerImpl bus;
    std::string events;
    // Subscribed before the settings change, so that each announcement adds to the text.
    bus.Subscribe(
        {GEvent::VIEW_SETTINGS}, [&] { events += "11 "; }, 3);
    ViewSettings& view = AppSettings::Instance().View();
    view.ShowMap().Set(false);
    // Drops what switching the map off has just announced; only the command's own events may
    // count.
    events.clear();
    // The commands follow the layers' positions, so the first one plus 1 stands for the second
    // layer.
    OnMapLayerCommand(MapLayerCommandTable::FIRST_COMMAND + 1);
    EXPECT_EQ(MapViewState::Instance().GetCurrentMapLayer().GetLayerId(),
              GetMapLayers().GetIdAt(1));
    EXPECT_TRUE(view.ShowMap().Get());
    // Both changes may be announced here, so the test asks only whether the event came, not how
    // often.
    EXPECT_NE(events.find("11"), std::string::npos);  // the layer change and the map switched on
    // Opens the menu again to bring the check marks up to date. Index 0 is the placeholder, so the
    // second layer stands at 2.
    emit menu.aboutToShow();
    EXPECT_TRUE(menu.actions()[2]->isChecked());
    EXPECT_FALSE(menu.actions()[1]->isChecked());
    events.clear();
    OnMapLayerCommand(
        MapLayerCommandTable::FIRST_COMMAND);  // the map is on: only the layer change is heard
    EXPECT_EQ(events, "11 ");
}

TEST_F(MapViewMenusTest, EntriesPastTheCommandRangeAreLeftOut)
{
    std::vector<DynamicMenuEntry> entries;
    // 120 entries with consecutive commands, more than the range up to LAST_PALETTE_COMMAND can
    // hold.
    for (int i = 0; i < 120; ++i)
        entries.push_back({FIRST_PALETTE_COMMAND + i, L"p", false});
    QMenu menu;
    QAction* placeholder = menu.addAction("palettes");
    menu.addAction("after")->setObjectName("cmd-100");
    // Filled twice, as the cut at the end of the range must not leave entries behind that pile up.
    for (int show = 0; show < 2; ++show)
        RefillAfterPlaceholder(menu, *placeholder, FIRST_PALETTE_COMMAND, LAST_PALETTE_COMMAND,
                               entries);
    const QList<QAction*> actions = menu.actions();
    // The placeholder, the 99 entries that fit and the later action. The last entry is therefore
    // at 99 and the later action at 100; the other 21 entries are left out.
    ASSERT_EQ(actions.size(), 1 + 99 + 1);
    EXPECT_EQ(actions[99]->objectName(), WidgetIds::CommandName(LAST_PALETTE_COMMAND));
    EXPECT_EQ(actions[100]->objectName(), "cmd-100");
}

TEST_F(MapViewMenusTest, CurrentPaletteFollowsColorBy)
{
    ViewSettings& view = AppSettings::Instance().View();
    view.ColorBy().Set(1);
    // Has to hold before the name is read through the result.
    ASSERT_TRUE(MapViewState::Instance().GetCurrentPalette());
    EXPECT_EQ(MapViewState::Instance().GetCurrentPalette()->GetName(), L"Speed");
    // One below the first position, one past the last of the seven palettes, and one further out.
    // Each gives no palette instead of falling back to the nearest.
    for (int position : {-1, 7, 12}) {
        view.ColorBy().Set(position);
        EXPECT_FALSE(MapViewState::Instance().GetCurrentPalette()) << position;
    }
}
