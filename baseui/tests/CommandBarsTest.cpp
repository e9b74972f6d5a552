/*
 * Drives menus, toolbars and accelerators built from registered resources and checks what reaches
 * the router. Each test gets a new frame, router and CommandBars; a triggered action passes its id
 * through the router to the fixture's list, while state handlers flow the other way, from the
 * router into the actions. Menus are never opened: the tests emit aboutToShow themselves. Error
 * boxes are caught by a hook and collected as text, so nothing waits for a user.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QAction>
#include <QActionGroup>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

#include "baseui/AppMessageBox.h"
#include "baseui/BaseUiResources.h"
#include "baseui/CmdUI.h"
#include "baseui/CommandBars.h"
#include "baseui/MainFrameImpl.h"
#include "baseui/ResourceTable.h"
#include "baseui/WidgetIds.h"
#include "core/TnvException.h"
#include "testsupport/UiTest.h"

namespace {

// Ids 63097 to 63099 are used below as unknown resources, so they must stay unregistered.
const unsigned kMenuBar = 63050;
const unsigned kToolBar = 63051;
const unsigned kAccelerators = 63052;

void RegisterResources()
{
    RegisterBaseUiResources();
    ResourceTable::RegisterMenu(
        kMenuBar,
        {MenuItem::Popup(L"&File",
                         {MenuItem::Command(32801, L"&Open track...\tCtrl+O"),
                          MenuItem::Command(32820, L"Recent files"), MenuItem::Separator(),
                          MenuItem::Popup(L"&Export", {MenuItem::Command(32805, L"&CSV...")})}),
         MenuItem::Popup(L"&View", {MenuItem::Command(32774, L"&Tracks")})});
    // The 0 stands for a separator. 32870 is on the toolbar but in no menu, which lets the tests
    // look at an action that only a toolbar creates.
    ResourceTable::RegisterToolBar(kToolBar, {32801, 0, 32774, 32870});
    ResourceTable::RegisterAccelerators(kAccelerators, {{L"Ctrl+O", 32801}, {L"F5", 32774}});
    // The part before the line break becomes the status tip and the part after it the tooltip.
    ResourceTable::RegisterString(32801, L"Open an existing track\nOpen");
    ResourceTable::RegisterString(32870, L"Color mode\nColor by");
}

// A frame with command bars over a router that records what it is asked.
class CommandBarsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterResources();
        m_bars = new CommandBars(&m_frame, &m_router);
        // The range covers the command ids used here, so a test that only wants to see commands
        // run needs no subscription of its own.
        m_router.SubscribeCommand(32769, 34999, [this](unsigned id) { m_commands.push_back(id); });
        // The hook takes the place of the modal box, which would block the test, and also checks
        // that errors are shown with the error icon and no other style bits.
        AppMessageBox::SetHook([this](const std::wstring& text, unsigned style) {
            m_boxes.push_back(text);
            EXPECT_EQ(style, AppMessageBox::IconError);
            return 1;
        });
    }
    // The hook captures this, so it has to go before the fixture is destroyed.
    void TearDown() override { AppMessageBox::SetHook(AppMessageBox::Hook()); }

    // Looks the action up by its objectName; null means that no shared action was made for the id.
    QAction* Action(unsigned id) { return m_frame.findChild<QAction*>(WidgetIds::CommandName(id)); }
    // The menu that shows the action.
    static QMenu* MenuOf(QAction* action)
    {
        // An action can sit in a menu and on toolbars at once, so the toolbars are skipped; the
        // first menu found is returned.
        for (QObject* object : action->associatedObjects()) {
            if (auto* menu = qobject_cast<QMenu*>(object))
                return menu;
        }
        return nullptr;
    }

    QMainWindow m_frame;
    MainFrameImpl m_router;
    CommandBars* m_bars = nullptr;
    std::vector<unsigned> m_commands;
    std::vector<std::wstring> m_boxes;
};

}  // namespace

TEST_F(CommandBarsTest, ARegisteredMenuBuildsTheMenuBar)
{
    ASSERT_TRUE(m_bars->LoadMenuBar(kMenuBar));
    EXPECT_EQ(CommandBars::Of(&m_frame), m_bars);
    QMenuBar* menuBar = m_frame.menuBar();
    ASSERT_EQ(menuBar->actions().size(), 2);
    EXPECT_EQ(menuBar->actions()[0]->text(), "&File");
    QAction* open = Action(32801);
    ASSERT_TRUE(open);
    EXPECT_EQ(open->text(), "&Open track...\tCtrl+O");
    // The icon text loses the mnemonic mark, the dots and the shortcut after the tab, while text()
    // keeps all of them.
    EXPECT_EQ(open->iconText(), "Open track");
    EXPECT_EQ(open->statusTip(), "Open an existing track");
    EXPECT_EQ(open->toolTip(), "Open");
    QMenu* file = MenuOf(open);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->actions().size(), 4) << "open, recent, separator, export";
    EXPECT_TRUE(file->actions()[2]->isSeparator());
    ASSERT_TRUE(Action(32805));
    // The command has to hang on the submenu's own menu, since states are updated for one menu at
    // a time.
    EXPECT_NE(MenuOf(Action(32805)), file) << "in the Export submenu";

    open->trigger();
    Action(32805)->trigger();
    EXPECT_EQ(m_commands, (std::vector<unsigned>{32801, 32805}));
    // A failed load must return false without clearing the menus that are already there.
    EXPECT_FALSE(m_bars->LoadMenuBar(63099));
    EXPECT_EQ(menuBar->actions().size(), 2) << "an unknown menu leaves the bar";
}

TEST_F(CommandBarsTest, MenuAndToolbarShareOneAction)
{
    m_bars->LoadMenuBar(kMenuBar);
    QToolBar* customized = nullptr;
    int actionsWhenCustomized = 0;
    // The subscription comes before AddToolBar because the handler is called during that call. The
    // count taken inside it shows that all four entries, separator included, were in place by
    // then.
    m_router.SubscribeCustomizeToolbar(kToolBar, [&](QToolBar* toolBar) {
        customized = toolBar;
        actionsWhenCustomized = toolBar->actions().size();
    });
    QToolBar* toolBar = m_bars->AddToolBar(kToolBar, L"Tools");
    ASSERT_TRUE(toolBar);
    EXPECT_EQ(toolBar->objectName(), "toolbar-63051");
    EXPECT_EQ(toolBar->windowTitle(), "Tools");
    EXPECT_EQ(customized, toolBar) << "handed over once built";
    EXPECT_EQ(actionsWhenCustomized, 4);
    EXPECT_EQ(toolBar->actions()[0], Action(32801));
    EXPECT_TRUE(toolBar->actions()[1]->isSeparator());
    EXPECT_EQ(toolBar->actions()[2], Action(32774));
    // With no menu text to use, "Color mode\nColor by" supplies the label from its second part.
    EXPECT_EQ(Action(32870)->text(), "Color by") << "a toolbar-only command shows its tooltip";
    // The toolbar reuses the action the menu made, so a state or text set once shows in both
    // places.
    EXPECT_EQ(m_frame.findChildren<QAction*>("cmd-32801").size(), 1);
    EXPECT_EQ(m_bars->AddToolBar(63098, L"None"), nullptr);
}

TEST_F(CommandBarsTest, CommandStatesUpdateBeforeAMenuShowsAndOnToolbars)
{
    m_bars->LoadMenuBar(kMenuBar);
    QToolBar* toolBar = m_bars->AddToolBar(kToolBar, L"Tools");
    bool paneShown = true;
    int updates = 0;
    m_router.SubscribeCommandUI(32774, 32774, [&](CmdUI* state) {
        ++updates;
        state->SetCheck(paneShown ? 1 : 0);
    });
    m_router.SubscribeCommandUI(32801, 32801, [](CmdUI* state) {
        state->Enable(false);
        state->SetText(L"&Open later...");
    });
    m_router.SubscribeCommandUI(32805, 32805, [](CmdUI* state) { state->SetRadio(true); });
    QMenu* view = MenuOf(Action(32774));
    // Emitting the signal runs the same update as opening the menu, without a popup that would
    // need closing.
    emit view->aboutToShow();
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(Action(32774)->isChecked());
    EXPECT_TRUE(Action(32801)->isEnabled()) << "another menu's commands are not updated";

    emit MenuOf(Action(32801))->aboutToShow();
    EXPECT_FALSE(Action(32801)->isEnabled());
    EXPECT_EQ(Action(32801)->text(), "&Open later...");
    EXPECT_EQ(Action(32801)->iconText(), "Open later");
    // Export's command lies in a submenu, so the File menu's signal leaves it alone until the
    // submenu sends its own.
    EXPECT_FALSE(Action(32805)->isChecked()) << "a submenu updates when it shows itself";
    emit MenuOf(Action(32805))->aboutToShow();
    // Qt draws a checkable action as a radio item when it belongs to an exclusive group, so
    // SetRadio has to put the action into one.
    ASSERT_TRUE(Action(32805)->actionGroup());
    EXPECT_TRUE(Action(32805)->actionGroup()->isExclusive()) << "drawn as a radio item";
    EXPECT_TRUE(Action(32805)->isChecked());

    paneShown = false;
    // Naming a toolbar updates it even while the frame is hidden, which raises the count to 2.
    // UpdateToolBars skips hidden toolbars, so the count reaches 3 only after the frame is shown.
    m_bars->UpdateCommandUI(toolBar);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(Action(32774)->isChecked());
    m_bars->UpdateToolBars();
    EXPECT_EQ(updates, 2) << "only visible toolbars";
    m_frame.show();
    m_bars->UpdateToolBars();
    EXPECT_EQ(updates, 3);
}

TEST_F(CommandBarsTest, ACreateControlHandlerReplacesAnItem)
{
    std::vector<std::pair<unsigned, bool>> requests;
    QAction* toolbarControl = nullptr;
    // Returning 1 with a control set puts that control in the item's place. Returning 1 without
    // one, as for 32774 below, keeps the shared action.
    m_router.SubscribeCreateControl(32820, [&](CreateControlRequest* request) {
        requests.push_back({request->id, request->onToolbar});
        auto* anchor = new QAction("Recent section", request->parent);
        anchor->setObjectName("recent-anchor");
        request->control = anchor;
        return 1;
    });
    m_router.SubscribeCreateControl(32870, [&](CreateControlRequest* request) {
        requests.push_back({request->id, request->onToolbar});
        toolbarControl = new QAction("Split", request->parent);
        request->control = toolbarControl;
        return request->onToolbar ? 1 : 0;
    });
    m_router.SubscribeCreateControl(32774, [&](CreateControlRequest* request) {
        requests.push_back({request->id, request->onToolbar});
        return 1;  // no control: the default stays
    });
    m_bars->LoadMenuBar(kMenuBar);
    QToolBar* toolBar = m_bars->AddToolBar(kToolBar, L"Tools");

    QMenu* file = MenuOf(Action(32801));
    EXPECT_EQ(file->actions()[1]->objectName(), "recent-anchor");
    // The replacement carries a name of its own, so a lookup by "cmd-32820" finds nothing.
    EXPECT_EQ(Action(32820), nullptr) << "no shared action was made for the replaced id";
    EXPECT_EQ(toolBar->actions()[3], toolbarControl);
    EXPECT_EQ(toolBar->actions()[2], Action(32774));
    // Requests come in build order: two from the menu bar, then two from the toolbar. 32774 is
    // asked about twice, once for each place, and the flag tells them apart.
    EXPECT_EQ(requests, (std::vector<std::pair<unsigned, bool>>{
                            {32820, false}, {32774, false}, {32774, true}, {32870, true}}));
    // The handler connects nothing, so the command bars themselves must link the control to its
    // id.
    toolbarControl->trigger();
    EXPECT_EQ(m_commands, (std::vector<unsigned>{32870})) << "a control runs its command too";
}

TEST_F(CommandBarsTest, ADisabledCommandDoesNotRun)
{
    bool enabled = false;
    // Execute asks for the command's state at each call, so changing the captured flag is enough
    // to let the second call through.
    m_router.SubscribeCommandUI(32801, 32801, [&](CmdUI* state) { state->Enable(enabled); });
    m_bars->Execute(32801);
    EXPECT_TRUE(m_commands.empty());
    enabled = true;
    m_bars->Execute(32801);
    EXPECT_EQ(m_commands, (std::vector<unsigned>{32801}));
}

TEST_F(CommandBarsTest, AHandlersExceptionShowsAnErrorBoxAndTheProgramGoesOn)
{
    m_bars->LoadMenuBar(kMenuBar);
    // The three handlers throw the program's own exception, a standard one and a plain int. The
    // first two show their own message; the int has none and gets the general text.
    m_router.SubscribeCommand(32801, 32801, [](unsigned) { TNV_THROW(L"Cannot open the file."); });
    m_router.SubscribeCommand(32805, 32805,
                              [](unsigned) { throw std::runtime_error("disk full"); });
    m_router.SubscribeCommand(32774, 32774, [](unsigned) { throw 42; });
    // This handler is an empty std::function for an item of the File menu. The signal sent below
    // must pass over it without adding a fourth box.
    m_router.SubscribeCommandUI(32820, 32820, MainFrameI::CommandUIHandler());
    Action(32801)->trigger();
    Action(32805)->trigger();
    Action(32774)->trigger();
    emit MenuOf(Action(32801))->aboutToShow();
    EXPECT_EQ(m_boxes, (std::vector<std::wstring>{L"Cannot open the file.", L"disk full",
                                                  L"An unexpected error occurred."}));
}

TEST_F(CommandBarsTest, AcceleratorsRunCommandsInTheFrameAndForModelessDialogs)
{
    ASSERT_TRUE(m_bars->LoadAccelerators(kAccelerators));
    m_frame.show();
    m_frame.activateWindow();
    // Qt delivers shortcuts to the active window, so the key is sent only after the frame has
    // become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_frame));
    QTest::keyClick(&m_frame, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(m_commands, (std::vector<unsigned>{32801}));

    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QKeyEvent other(QEvent::KeyPress, Qt::Key_F6, Qt::NoModifier);
    // True means the key belonged to the table and its command ran; false leaves the key to the
    // caller.
    EXPECT_TRUE(m_bars->TranslateAccelerator(&f5));
    EXPECT_FALSE(m_bars->TranslateAccelerator(&other));
    EXPECT_EQ(m_commands, (std::vector<unsigned>{32801, 32774}));
    EXPECT_FALSE(m_bars->LoadAccelerators(63097));
    // F5 still works after the failed load, so the old table is replaced only when the new one
    // exists.
    EXPECT_TRUE(m_bars->TranslateAccelerator(&f5)) << "an unknown table keeps the keys";
}
