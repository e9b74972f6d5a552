// The View commands, the "View modes" toolbar and the "Color mode" box.
#include "app/shell/frame/ViewUI.h"

#include <map>

#include <QAction>
#include <QComboBox>
#include <QListView>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "app/document/bus/GEventTypes.h"
#include "app/document/bus/ViewSettings.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "app/mapview/palettes/PaletteList.h"
#include "app/mapview/trackview/MapLayerCommandTable.h"
#include "app/mapview/trackview/MapViewMenus.h"
#include "app/mapview/trackview/MapViewState.h"
#include "app/shell/frame/ColorByCombo.h"
#include "app/shell/shared/ShellIds.h"
#include "app/shell/uitest/tests/ShellFixtures.h"
#include "baseui/CmdUI.h"
#include "baseui/CommandBars.h"
#include "baseui/MainFrameImpl.h"
#include "baseui/WidgetIds.h"
#include "core/String.h"
#include "testsupport/TestFiles.h"
#include "testsupport/UiTest.h"

namespace {

// A palette folder whose list names the same small palette count - 1 times (the list adds the
// entry of the tracks' own colours).
std::wstring PaletteFolder(int count)
{
    // The slash at the end is needed, since file names are appended to the folder as they are.
    const std::string folder = TestPaths::MakeTempDir() + "/";
    TestFiles::Write(folder + "p.xml",
                     "<palette name=\"P\"><value parameter=\"speed\"/><colors step=\"1\">"
                     "<color rgb=\"000000\" value=\"0\"/><color rgb=\"ffffff\" value=\"9\"/>"
                     "</colors></palette>");
    std::string list = "<palettes>";
    // Starts at 1 to leave room for the entry the list adds itself: a count of 5 writes four
    // palettes and yields five entries.
    for (int i = 1; i < count; ++i)
        list += "<palette path=\"p.xml\"/>";
    TestFiles::Write(folder + "DefaultPalettes.xml", list + "</palettes>");
    return String::Utf8ToWide(folder);
}

// Counts the events of one type on the program's bus. The bus keeps its subscribers, so one
// counter serves every test.
int& EventCount(int type)
{
    // Counts are not reset between tests, so a caller compares with a number it read earlier. A
    // type not yet seen starts at 0.
    static std::map<int, int> counts;
    // The initializer of a static runs once, on the first call, so later calls don't subscribe
    // again and count an event twice. Events sent before that first call are not counted.
    static const bool subscribed = [] {
        GEventManagerImpl::Instance().Subscribe(
            {GEvent::VIEW_SETTINGS, GEvent::UNIT_OPTIONS},
            [] { ++counts[GEventManagerImpl::Instance().GetEvent().first]; }, 1);
        return true;
    }();
    (void)subscribed;
    return counts[type];
}

}  // namespace

class ViewUITest : public ShellTest
{
protected:
    static QAction* Action(MainFrame& frame, unsigned id)
    {
        // Commands are found by the object name made from their id; the result is null if the
        // window has no such action.
        return frame.GetWnd()->findChild<QAction*>(WidgetIds::CommandName(id));
    }
    static QToolBar* ViewModes(MainFrame& frame)
    {
        return frame.GetWnd()->findChild<QToolBar*>(
            WidgetIds::ToolBarName(ShellId::VIEW_MODES_BAR));
    }
};

TEST_F(ViewUITest, TogglesFlipTheirOptionWithOneEventAndShowTheirState)
{
    std::unique_ptr<MainFrame> frame = Start();
    ViewSettings& view = AppSettings::Instance().View();
    // Each row refers to the live option, not to a copy, so the same row can be read before and
    // after the command. The last column is the state expected at the start.
    const struct
    {
        unsigned id;
        TnvOptionTI<bool>& option;
        bool initially;
    } toggles[] = {
        {ViewUI::CMD_MAP_CENTER, view.ShowMapCenter(), false},
        {ViewUI::CMD_SCALE, view.ShowScale(), true},
        {ViewUI::CMD_FILTERED_POINTS, view.ShowDeleted(), true},
        {ViewUI::CMD_ARROWS, view.ShowArrows(), true},
        {ViewUI::CMD_MAP, view.ShowMap(), true},
    };
    TrackDrawAttrsImpl& records = TracksStateHolderImpl::Instance().GetTrackColors();
    for (const auto& toggle : toggles) {
        EXPECT_EQ(toggle.option.Get(), toggle.initially) << toggle.id;
        // Copied into an int on purpose: EventCount returns a reference to the live counter, and a
        // reference kept here would move along with it. The call also makes sure the counter is
        // subscribed before the command runs.
        const int events = EventCount(GEvent::VIEW_SETTINGS);
        const int rebuilds = records.GetRebuildCount();
        frame->GetCommandBars()->Execute(toggle.id);
        EXPECT_EQ(toggle.option.Get(), !toggle.initially) << toggle.id;
        EXPECT_EQ(EventCount(GEvent::VIEW_SETTINGS), events + 1) << toggle.id;
        // Switching the map also has to rebuild the track records. The check asks for more
        // rebuilds than before and leaves their number open.
        if (toggle.id == ViewUI::CMD_MAP) {
            EXPECT_GT(records.GetRebuildCount(), rebuilds);
        }
        // The button's check mark is brought in line with the option by this update, so the action
        // is read after it.
        frame->GetCommandBars()->UpdateToolBars();
        QAction* action = Action(*frame, toggle.id);
        ASSERT_NE(action, nullptr) << toggle.id;
        EXPECT_EQ(action->isChecked(), !toggle.initially) << toggle.id;
    }
}

TEST_F(ViewUITest, MapButtonHasTheLayersBehindItsArrow)
{
    std::unique_ptr<MainFrame> frame = Start();
    QToolBar* bar = ViewModes(*frame);
    ASSERT_NE(bar, nullptr);
    QAction* map = nullptr;
    // The toolbar's own list is searched because widgetForAction answers only for actions that are
    // on that bar.
    for (QAction* action : bar->actions())
        if (action->objectName() == WidgetIds::CommandName(ViewUI::CMD_MAP))
            map = action;
    ASSERT_NE(map, nullptr);
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(map));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->popupMode(), QToolButton::MenuButtonPopup);
    QMenu* layers = map->menu<QMenu*>();
    ASSERT_NE(layers, nullptr);
    // The signal is sent by hand to prepare the entries as opening the menu would, without showing
    // a popup that would wait for input. It comes before the lookup for that reason.
    emit layers->aboutToShow();
    QAction* second = layers->findChild<QAction*>(
        WidgetIds::CommandName(MapLayerCommandTable::FIRST_COMMAND + 1));
    ASSERT_NE(second, nullptr);
    // The map is switched off first, so that the next check proves that choosing a layer turns it
    // on again.
    AppSettings::Instance().View().ShowMap().Set(false);
    second->trigger();
    EXPECT_TRUE(AppSettings::Instance().View().ShowMap().Get());
    // The menu is prepared anew to bring its check marks up to date, and the entry is looked up
    // again, so the test does not depend on the earlier pointer having outlived the update.
    emit layers->aboutToShow();
    EXPECT_TRUE(
        layers->findChild<QAction*>(WidgetIds::CommandName(MapLayerCommandTable::FIRST_COMMAND + 1))
            ->isChecked());
}

TEST_F(ViewUITest, ComboSitsBeforeTheMapButtonAndItsChoiceChecksThePalettesEntry)
{
    std::unique_ptr<MainFrame> frame = Start();
    QToolBar* bar = ViewModes(*frame);
    ASSERT_NE(bar, nullptr);
    const QList<QAction*> actions = bar->actions();
    // Guards the reads at positions 2 and 3 below, which would run past the end of a shorter bar.
    ASSERT_GE(actions.size(), 4);
    EXPECT_EQ(actions[2]->objectName(), WidgetIds::CommandName(ColorByCombo::CONTROL_ID));
    EXPECT_EQ(actions[3]->objectName(), WidgetIds::CommandName(ViewUI::CMD_MAP));
    auto* combo = bar->findChild<ColorByCombo*>(WidgetIds::CommandName(ColorByCombo::CONTROL_ID));
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(combo->count(), MapViewState::Instance().GetPalettes().GetCount());
    EXPECT_EQ(combo->itemText(0), "Segments");

    // Setting the index in code does not emit activated, which Qt keeps for choices by the user,
    // so the signal is sent separately to act as such a choice.
    combo->setCurrentIndex(3);
    emit combo->activated(3);
    EXPECT_EQ(AppSettings::Instance().View().ColorBy().Get(), 3);
    QMenu* colorBy = nullptr;
    // The menu is nested in others, so the search covers all levels below the window and goes by
    // the title, shortcut mark included.
    for (QMenu* menu : frame->GetWnd()->findChildren<QMenu*>())
        if (menu->title() == "&Color by")
            colorBy = menu;
    ASSERT_NE(colorBy, nullptr);
    emit colorBy->aboutToShow();
    // An entry's command is the first palette command plus its index, so index 3 is
    // FIRST_PALETTE_COMMAND + 3. That entry must be checked and the one at index 0 must not.
    QAction* entry =
        colorBy->findChild<QAction*>(WidgetIds::CommandName(FIRST_PALETTE_COMMAND + 3));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isChecked());
    EXPECT_FALSE(
        colorBy->findChild<QAction*>(WidgetIds::CommandName(FIRST_PALETTE_COMMAND))->isChecked());

    // The popup's entry is routed back the same way.
    colorBy->findChild<QAction*>(WidgetIds::CommandName(FIRST_PALETTE_COMMAND + 1))->trigger();
    EXPECT_EQ(AppSettings::Instance().View().ColorBy().Get(), 1);
    // The menu has changed just the setting so far as this test looks; the box is compared after
    // the update that makes it follow, from 3 to 1.
    frame->GetCommandBars()->UpdateToolBars();
    EXPECT_EQ(combo->currentIndex(), 1);
}

TEST_F(ViewUITest, ComboMendsAColorByOutsideItsEntries)
{
    const PaletteList palettes(PaletteFolder(5));
    ASSERT_EQ(palettes.GetCount(), 5);
    // Five entries have the indexes 0 to 4, so 12 points at none of them. The update is expected
    // to write 0 back to the setting and not merely to show the first entry.
    AppSettings::Instance().View().ColorBy().Set(12);
    ColorByCombo combo(palettes, ColorByCombo::SendCommand());
    combo.UpdateFromSettings();
    EXPECT_EQ(AppSettings::Instance().View().ColorBy().Get(), 0);
    EXPECT_EQ(combo.currentIndex(), 0);
    // The last valid index must be left as it is, which catches a limit that is one too low.
    AppSettings::Instance().View().ColorBy().Set(4);
    combo.UpdateFromSettings();
    EXPECT_EQ(combo.currentIndex(), 4);
    EXPECT_EQ(combo.GetCachedSelection(), 4);
}

TEST_F(ViewUITest, ComboShowsThirtyRowsAndOffersOnlyRoutedEntries)
{
    const struct
    {
        // The entries stop at 99 and the visible rows at 30: 40 palettes give 40 entries with 30
        // rows in view, while 120 give 99 entries and still 30 rows.
        int palettes, entries, rows;
    } cases[] = {{5, 5, 5}, {40, 40, 30}, {120, 99, 30}};
    for (const auto& c : cases) {
        std::vector<unsigned> sent;
        ColorByCombo combo(PaletteList(PaletteFolder(c.palettes)),
                           [&](unsigned id) { sent.push_back(id); });
        EXPECT_EQ(combo.count(), c.entries) << c.palettes;
        EXPECT_EQ(combo.maxVisibleItems(), c.rows) << c.palettes;
        // The data of an entry is its command id. For 120 palettes the last entry has index 98 and
        // so carries FIRST_PALETTE_COMMAND + 98.
        EXPECT_EQ(combo.itemData(combo.count() - 1).toUInt(),
                  static_cast<unsigned>(FIRST_PALETTE_COMMAND + c.entries - 1));
        emit combo.activated(combo.count() - 1);
        // Comparing the whole vector checks both that the right command was sent and that it was
        // sent once, with nothing extra from filling the box.
        EXPECT_EQ(sent, std::vector<unsigned>{
                            static_cast<unsigned>(FIRST_PALETTE_COMMAND + c.entries - 1)});
    }
}
