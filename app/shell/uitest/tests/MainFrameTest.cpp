// The main window offscreen: panes, layouts, the close sequence and start-up.
#include "app/shell/frame/MainFrame.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QLockFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <tinyxml.h>

#include "BrvVersion.h"
#include "app/document/bus/FrameTick.h"
#include "app/mapview/mouse/MouseControllerImpl.h"
#include "app/mapview/trackview/TrackViewData.h"
#include "app/shell/frame/PaneLayoutManager.h"
#include "app/shell/frame/PaneLayouts.h"
#include "app/shell/frame/PaneSizes.h"
#include "app/shell/frame/TrackView.h"
#include "app/shell/help/HelpUI.h"
#include "app/shell/help/QuickLaunch.h"
#include "app/shell/help/QuickLaunchDlg.h"
#include "app/shell/shared/ShellIds.h"
#include "app/shell/startup/MainApp.h"
#include "app/shell/startup/SingleInstance.h"
#include "app/shell/threadtest/tests/ScriptedUpdater.h"
#include "app/shell/uitest/tests/ShellFixtures.h"
#include "app/shell/update/UpdateHandoffI.h"
#include "baseui/CExplorer.h"
#include "baseui/CommandBars.h"
#include "baseui/DockingPane.h"
#include "baseui/DockingPaneManager.h"
#include "baseui/WidgetIds.h"
#include "core/AppExit.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestPaths.h"
#include "testsupport/UiTest.h"

namespace {

// Which panes are open, and which of them float: "2 3 5 | 7".
std::string Arrangement(MainFrame& frame)
{
    // The loop runs from 2 to 7 because pane 1 is the map, the central widget, and not a dock.
    // Open and floating are asked separately, so an id can stand on both sides of the bar, or only
    // on the right when the pane is closed but would float once shown.
    DockingPaneManager& panes = frame.GetLayout()->GetPanes();
    std::string open;
    std::string floating;
    for (int id = 2; id <= 7; ++id) {
        if (!panes.IsPaneClosed(id))
            open += std::to_string(id) + " ";
        if (panes.IsPaneFloating(id))
            floating += " " + std::to_string(id);
    }
    // The spaces come with the ids: "2 3 5 " and " 6 7" give "2 3 5 | 6 7". With nothing open the
    // text starts with the bar itself.
    return open + "|" + floating;
}

// Reads the stored bytes afresh at each call, so a test sees what the running frame has written so
// far.
ByteArray SavedLayout()
{
    return RegistryKey(L"Layout", RegistryKey::CurrentUserApp, false).ReadBinary(L"Main");
}

}  // namespace

class MainFrameTest : public ShellTest
{
protected:
    // Goes through the command bars by id, so a test needs neither a menu entry nor a key to run a
    // command.
    void Execute(MainFrame& frame, unsigned id) { frame.GetCommandBars()->Execute(id); }
    // The program's start-up over this test's document, without the single-instance check.
    MainApp::Parts AppParts()
    {
        // The file manager and the filters are passed as plain pointers and stay with the fixture,
        // so a MainApp built from these parts must not outlive the test.
        MainApp::Parts parts;
        parts.files = files.get();
        parts.filters = filters.get();
        parts.clock = clock;
        parts.singleInstance = false;
        return parts;
    }
    // The file at the path, changed in the document; its id.
    int AddChangedFile(DocumentFixtures::SourceFile& source, const std::string& path)
    {
        // The data comes from the source in memory and the path is only attached to it, so nothing
        // has to exist on disk. The caller keeps the source and checks the returned id.
        const int id =
            files->AddFileToTree(source.Reader(), *source.data, String::Utf8ToWide(path), TFT_GPX);
        // Attributes are looked up only for an id above 0. A failed add returns its id unmarked,
        // and the caller's ASSERT_GT then stops the test.
        if (id > 0)
            TrackTreeHolder::Instance().GetFileAttr(id)->modified = TrackFileAttr::CHANGED;
        return id;
    }
};

TEST_F(MainFrameTest, FirstStartShowsTheMapAndThreeDockedPanesTitled)
{
    std::unique_ptr<MainFrame> frame = Start();
    QMainWindow* window = frame->GetWnd();
    EXPECT_EQ(window->windowTitle(), "Brenvolt v" BRV_VERSION);
    ASSERT_NE(window->centralWidget(), nullptr);
    EXPECT_EQ(window->centralWidget()->objectName(), "pane-1");
    // Indexed by id - 2: pane 2 is titles[0], "Tracks", and pane 7 is titles[5], "Legend". A new
    // pane needs its title here and a wider loop both here and in Arrangement.
    const char* titles[] = {"Tracks",           "Points",    "Profile",
                            "Point Properties", "Histogram", "Legend"};
    for (int id = 2; id <= 7; ++id) {
        const auto* dock = window->findChild<QDockWidget*>(QString("pane-%1").arg(id));
        ASSERT_NE(dock, nullptr) << id;
        EXPECT_EQ(dock->windowTitle(), titles[id - 2]);
    }
    // Panes 6 and 7 are closed here, yet already count as floating, so they will open as separate
    // windows. Pane 4 is on neither side: closed, and docked when shown.
    EXPECT_EQ(Arrangement(*frame), "2 3 5 | 6 7");
    EXPECT_EQ(window->dockWidgetArea(window->findChild<QDockWidget*>("pane-2")),
              Qt::LeftDockWidgetArea);
    EXPECT_EQ(window->dockWidgetArea(window->findChild<QDockWidget*>("pane-3")),
              Qt::RightDockWidgetArea);
    EXPECT_NE(SavedLayout().Size(), 0) << "the default is saved at once";

    // The toggles follow the panes; the chosen mouse tool is checked.
    frame->GetCommandBars()->UpdateToolBars();
    // Actions are found by an object name made from the command id, so this lookup does not depend
    // on menu texts.
    QAction* legend = window->findChild<QAction*>(WidgetIds::CommandName(ShellId::CMD_LEGEND_PANE));
    ASSERT_NE(legend, nullptr);
    Execute(*frame, ShellId::CMD_LEGEND_PANE);
    EXPECT_FALSE(frame->GetLayout()->GetPanes().IsPaneClosed(7));
    // The check marks are brought up to date by this call. Without it the test would read the
    // state from before the command ran.
    frame->GetCommandBars()->UpdateToolBars();
    EXPECT_TRUE(legend->isChecked());
    for (const unsigned id : {ShellId::CMD_DRAG_MAP, ShellId::CMD_EDIT_POINTS})
        EXPECT_TRUE(window->findChild<QAction*>(WidgetIds::CommandName(id))->isEnabled()) << id;
    EXPECT_TRUE(
        window->findChild<QAction*>(WidgetIds::CommandName(ShellId::CMD_DRAG_MAP))->isChecked())
        << "the initial tool";
    // Choosing one tool has to uncheck the other, so both actions are read after the update, and
    // the tool is then read from the map's mouse controller too.
    Execute(*frame, ShellId::CMD_EDIT_POINTS);
    frame->GetCommandBars()->UpdateToolBars();
    EXPECT_TRUE(
        window->findChild<QAction*>(WidgetIds::CommandName(ShellId::CMD_EDIT_POINTS))->isChecked());
    EXPECT_FALSE(
        window->findChild<QAction*>(WidgetIds::CommandName(ShellId::CMD_DRAG_MAP))->isChecked());
    EXPECT_EQ(frame->GetTrackView()->GetData().GetMouse()->GetTool(), ShellId::CMD_EDIT_POINTS);
    EXPECT_TRUE(
        window->findChild<QAction*>(WidgetIds::CommandName(ShellId::CMD_OPTIONS))->isEnabled());
    // This command has an action, or findChild would give null, but the action is not to be seen.
    EXPECT_FALSE(
        window->findChild<QAction*>(WidgetIds::CommandName(ShellId::CMD_SELECT_1))->isVisible());
}

TEST_F(MainFrameTest, FilterMenuFollowsTheSelectionAndRunsItsCommands)
{
    auto source = DocumentFixtures::BuildFile();
    // The folder need not exist: the points come from the reader in memory. The file is added
    // before the window starts, into the same file manager that the window uses.
    const int id =
        files->AddFileToTree(source->Reader(), *source->data, L"/nowhere/ride.gpx", TFT_GPX);
    ASSERT_GT(id, 0);
    std::unique_ptr<MainFrame> frame = Start();
    QMenu* filter = nullptr;
    for (QAction* entry : frame->GetWnd()->menuBar()->actions()) {
        if (entry->text() == "F&ilter")
            filter = entry->menu();
    }
    ASSERT_NE(filter, nullptr);
    // Writes the menu as one line: "+" after an enabled entry, "-" after a disabled one, "|" for a
    // separator. The update must come first, as the enabled states follow the selection only
    // through it.
    const auto entries = [&] {
        frame->GetCommandBars()->UpdateCommandUI(filter);
        std::string shown;
        for (const QAction* action : filter->actions())
            shown += action->isSeparator()
                         ? std::string("| ")
                         : action->text().toStdString() + (action->isEnabled() ? "+ " : "- ");
        return shown;
    };
    // The file is loaded, but no track is active yet, so all four commands are disabled.
    EXPECT_EQ(entries(),
              "By &value...- &Local inconsistencies- | Re&store filtered points- "
              "&Delete filtered points- ");
    TracksStateHolderImpl::Instance().SetActiveTracks({id}, id);
    EXPECT_EQ(entries(),
              "By &value...+ &Local inconsistencies+ | Re&store filtered points+ "
              "&Delete filtered points+ ");

    std::vector<std::wstring> boxes;
    // The hook answers in place of a real box, which would wait for a user. It holds a reference
    // to the local list, so it is taken out again straight after the command.
    AppMessageBox::SetHook([&](const std::wstring& text, unsigned) {
        boxes.push_back(text);
        return AppMessageBox::IdOk;
    });
    // The last entry is "Delete filtered points", as the list above shows. A command added below
    // it would be triggered here instead.
    filter->actions().back()->trigger();
    AppMessageBox::SetHook(nullptr);
    EXPECT_EQ(boxes, std::vector<std::wstring>{L"4 filtered points deleted.\nTime: 0 ms."});
    EXPECT_EQ(TrackTreeHolder::Instance().GetFileAttr(id)->modified, TrackFileAttr::CHANGED);
    // The selection lives in a singleton that outlasts this test's window, so it is emptied by
    // hand.
    TracksStateHolderImpl::Instance().SetActiveTracks({}, -1);
}

TEST_F(MainFrameTest, LayoutSurvivesARestartButProfileAndFloatingLegendClose)
{
    {
        // The inner block destroys the first window before the second is made. The two then meet
        // only through what was saved, as in a restart.
        std::unique_ptr<MainFrame> frame = Start();
        DockingPaneManager& panes = frame->GetLayout()->GetPanes();
        panes.ClosePane(2);
        panes.ShowPane(4, false);
        panes.ShowPane(6, false);
        panes.ShowPane(7, false);
        // All but the track list are open now, which makes the later difference clear: of 3 4 5 6
        // 7 only 3 5 6 come back.
        ASSERT_EQ(Arrangement(*frame), "3 4 5 6 7 | 6 7");
        // Called directly, without a close event. It must return true, or the close was refused
        // and the second start would prove nothing.
        ASSERT_TRUE(frame->OnClose());
    }
    std::unique_ptr<MainFrame> frame = Start();
    EXPECT_EQ(Arrangement(*frame), "3 5 6 | 6 7") << "the track list stays closed";

    // The default layout is this run's first setup, made before the saved one was applied.
    Execute(*frame, ShellId::CMD_DEFAULT_LAYOUT);
    // The command reopens the track list and closes the histogram, although the saved layout had
    // them the other way round.
    EXPECT_EQ(Arrangement(*frame), "2 3 5 | 6 7");
}

TEST_F(MainFrameTest, PanesShownFromTheViewMenuTakeTheirFirstSizeAndFloatSideBySide)
{
    std::unique_ptr<MainFrame> frame = Start();
    PaneLayoutManager& layout = *frame->GetLayout();
    // Taken before the commands open more panes, so the expected sizes rest on the first
    // arrangement.
    const PaneSizes sizes = layout.GetSizes();
    for (unsigned command :
         {ShellId::CMD_PROFILE_PANE, ShellId::CMD_HISTOGRAM_PANE, ShellId::CMD_LEGEND_PANE})
        Execute(*frame, command);
    // Docks get their final geometry from the event loop. Measuring before this could give sizes
    // from before the layout settled.
    QApplication::processEvents();
    EXPECT_EQ(Arrangement(*frame), "2 3 4 5 6 7 | 6 7");
    const auto pane = [&](int id) { return layout.GetPanes().FindPane(id); };
    // The empty profile: its own height, but no more than a quarter of the window's.
    EXPECT_NEAR(pane(4)->height(),
                std::min(layout.DefaultSize(ShellPane::PROFILE, sizes).height(),
                         frame->GetWnd()->height() / 4),
                2)
        << "the profile";
    // The two floating panes may be wider than their default but not narrower, unlike the docked
    // profile, which is held to its height within two pixels.
    for (ShellPane::Id id : {ShellPane::HISTOGRAM, ShellPane::LEGEND})
        EXPECT_GE(pane(id)->width(), layout.DefaultSize(id, sizes, true).width()) << id;
    EXPECT_FALSE(pane(6)->geometry().intersects(pane(7)->geometry()));
}

TEST_F(MainFrameTest, DefaultLayoutBringsBackTheFirstArrangementOfThisRun)
{
    std::unique_ptr<MainFrame> frame = Start();
    DockingPaneManager& panes = frame->GetLayout()->GetPanes();
    panes.ClosePane(3);
    panes.FloatPane(2, QRect(50, 50, 200, 300));
    panes.ShowPane(6, false);
    // Pane 2 stands on both sides of the bar: it is open, and it now floats. Pane 3 is gone from
    // the left and pane 6 has joined it.
    ASSERT_EQ(Arrangement(*frame), "2 5 6 | 2 6 7");
    Execute(*frame, ShellId::CMD_DEFAULT_LAYOUT);
    EXPECT_EQ(Arrangement(*frame), "2 3 5 | 6 7");
}

TEST_F(MainFrameTest, ADamagedSavedLayoutGivesTheDefault)
{
    // One blob is short and one long. The explicit length 9 covers the two control bytes and the
    // seven letters, and neither blob is a layout that can be applied.
    for (const std::string& blob : {std::string("\x01\x02garbage", 9), std::string(300, 'x')}) {
        ByteArray bytes(static_cast<int>(blob.size()));
        std::copy(blob.begin(), blob.end(), bytes.Addr());
        // Written before the start, as the window reads the saved layout while it is set up. The
        // frame belongs to the loop body, so the one from the first blob is gone before the second
        // is written.
        RegistryKey(L"Layout", RegistryKey::CurrentUserApp, true).WriteBinary(L"Main", bytes);
        std::unique_ptr<MainFrame> frame = Start();
        EXPECT_EQ(Arrangement(*frame), "2 3 5 | 6 7");
        const ByteArray saved = SavedLayout();
        // Compared with an explicit size, because the saved bytes may hold zeros, at which a plain
        // C string would end.
        EXPECT_NE(std::string(reinterpret_cast<const char*>(saved.Addr()), saved.Size()), blob)
            << "the default replaced it";
    }
}

TEST_F(MainFrameTest, CancelAtCloseKeepsTheWindowAndTheRunningStage)
{
    auto source = DocumentFixtures::BuildFile();
    // Not marked as changed, unlike the files from AddChangedFile, and still the close asks about
    // it once.
    const int id = files->AddFileToTree(source->Reader(), *source->data, L"Made", 0);
    ASSERT_GT(id, 0);
    std::unique_ptr<MainFrame> frame = Start();
    ui.unsavedAnswer = AppMessageBox::IdCancel;
    // QWidget::close returns false when the close event is refused. The exit stage is checked as
    // well, since a cancelled close must not have begun the shutdown.
    EXPECT_FALSE(frame->GetWnd()->close());
    EXPECT_EQ(ui.unsavedAsked, 1);
    EXPECT_TRUE(frame->GetWnd()->isVisible());
    EXPECT_EQ(AppExit::GetStage(), AppExit::Running);
}

TEST_F(MainFrameTest, ASaveThatFailsOnDiskStopsTheClose)
{
    const std::string folder = TestPaths::MakeTempDir() + "/taken.gpx";
    // A folder takes the very name the save wants to write, so the write fails on disk whatever
    // rights the test runs with.
    std::filesystem::create_directories(folder);
    auto source = DocumentFixtures::BuildFile();
    const int id = AddChangedFile(*source, folder);
    ASSERT_GT(id, 0);
    std::unique_ptr<MainFrame> frame = Start();
    ui.unsavedAnswer = AppMessageBox::IdYes;
    // False here only means that the window waits for its save. The failure comes later, from the
    // queue.
    EXPECT_FALSE(frame->GetWnd()->close());
    // Frame ticks are fired by hand while waiting, so that work which depends on them moves on
    // until the queue is idle.
    EXPECT_TRUE(UiTest::WaitFor([&] {
        FireFrameTick();
        return !files->GetSaveQueue().IsBusy();
    }));
    // Runs whatever the finished save has posted. A close that was wrongly posted would take
    // effect here and fail the next check.
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame->GetWnd()->isVisible());
    EXPECT_EQ(TrackTreeHolder::Instance().GetFileAttr(id)->modified, TrackFileAttr::CHANGED);
    EXPECT_EQ(AppExit::GetStage(), AppExit::Running);
    EXPECT_EQ(ui.messages.size(), 1u);
}

// Yes at close never replaces a file that has points by one without: the save is refused with
// the reason and the window stays, the file still changed.
TEST_F(MainFrameTest, ACloseAnsweredYesKeepsAFileWithoutAPointToSave)
{
    const std::string path = TestPaths::MakeTempDir() + "/ride.gpx";
    TestFiles::Write(path, "the user's file");
    auto source = DocumentFixtures::BuildFile();
    // Every point of every track gets a filter reason, so the file still has all its points but
    // none that counts as valid.
    for (const auto& [id, data] : source->data->GetAll()) {
        for (TrackPoint& point : data->points)
            point.SetFilterReason(7);
    }
    const int id = AddChangedFile(*source, path);
    ASSERT_GT(id, 0);
    std::unique_ptr<MainFrame> frame = Start();
    ui.unsavedAnswer = AppMessageBox::IdYes;
    EXPECT_FALSE(frame->GetWnd()->close());
    // No wait for the save queue is needed: the save is refused before anything is written, and
    // pending events are all that is left to run.
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame->GetWnd()->isVisible());
    EXPECT_EQ(ui.messages, std::vector<std::wstring>{L"There are no valid points to save."});
    EXPECT_EQ(TrackTreeHolder::Instance().GetFileAttr(id)->modified, TrackFileAttr::CHANGED);
    // The text on disk was never a GPX file, so even a partial write would show as a difference.
    EXPECT_EQ(TestFiles::Read(path), "the user's file");
    EXPECT_EQ(AppExit::GetStage(), AppExit::Running);
}

// The saves that the answer starts are written on a worker: the window stays until they are,
// keeps painting meanwhile, and then closes by itself without asking again.
TEST_F(MainFrameTest, ACloseAnsweredYesClosesOnceItsSavesAreWritten)
{
    const std::string path = TestPaths::MakeTempDir() + "/ride.gpx";
    auto source = DocumentFixtures::BuildFile();
    const int id = AddChangedFile(*source, path);
    ASSERT_GT(id, 0);
    std::unique_ptr<MainFrame> frame = Start();
    ui.unsavedAnswer = AppMessageBox::IdYes;
    EXPECT_FALSE(frame->GetWnd()->close());
    EXPECT_TRUE(frame->GetWnd()->isVisible());
    // While the saves run, another close must neither ask again nor let the window go. The count
    // of one question below covers this call too.
    EXPECT_FALSE(frame->GetWnd()->close()) << "a second close waits with the first";
    // Nobody calls close again here. The window has to hide by itself once the ticks have carried
    // the saves to their end.
    EXPECT_TRUE(UiTest::WaitFor([&] {
        FireFrameTick();
        return !frame->GetWnd()->isVisible();
    }));
    EXPECT_EQ(ui.unsavedAsked, 1);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(TrackTreeHolder::Instance().GetFileAttr(id)->modified, TrackFileAttr::UNCHANGED);
    EXPECT_GT(TestFiles::Read(path).size(), 0u);
}

TEST_F(MainFrameTest, StartMessageQueuesTheCommandLineFilesThenTheKeptNames)
{
    // Built by hand rather than with Start(), because the start files and the hook have to be set
    // before Create posts the start message.
    std::unique_ptr<MainFrame> frame = std::make_unique<MainFrame>(*files, *filters, clock);
    frame->SetStartFiles({L"/nowhere/a.gpx", L"/nowhere/b.gpx"});
    bool hookRan = false;
    // The hook runs after the files were queued, so it sees both of them. Outside the hook the
    // size may already have changed again.
    frame->SetStartHook([&] {
        hookRan = true;
        EXPECT_EQ(files->GetQueue().GetQueueSize(), 2);
    });
    ASSERT_TRUE(frame->Create());
    // Create returns before the event loop has run, so nothing is queued yet. The wait below gives
    // the posted message its turn.
    EXPECT_EQ(files->GetQueue().GetQueueSize(), 0) << "posted, not run at once";
    EXPECT_TRUE(UiTest::WaitFor([&] { return hookRan; }));
    EXPECT_EQ(files->GetQueue().GetCurrentFileName(), L"/nowhere/a.gpx");
}

namespace {

// A handoff that reports an installed update at once. Start-up must end there, so either of the
// other two calls fails the test.
struct InstallingHandoff : UpdateHandoffI
{
    bool InstallReadyUpdate() override { return true; }
    void CleanUp() override { ADD_FAILURE() << "nothing to clean after an installation"; }
    void StartCheckIfDue() override { ADD_FAILURE() << "no check after an installation"; }
};

}  // namespace

TEST_F(MainFrameTest, AnUpdateThatInstallsEndsStartUpBeforeAWindowShows)
{
    MainApp::Parts parts = AppParts();
    parts.updateHandoff = std::make_shared<InstallingHandoff>();
    MainApp app(parts);
    // False tells the caller not to enter the event loop, and exit code 0 marks this as a normal
    // end rather than a failed start.
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(app.GetExitCode(), 0);
    // The window has been made by then but must not be shown, so all top-level widgets are checked
    // and not just this one.
    ASSERT_NE(app.GetFrame()->GetWnd(), nullptr);
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(widget->isVisible()) << widget->objectName().toStdString();
}

TEST_F(MainFrameTest, StartUpKeepsTheWhiteSpaceOfGpxTexts)
{
    // TinyXML keeps this flag for the whole process and, when it is set, reduces runs of white
    // space to one space. Setting it here makes the result independent of tests that ran earlier.
    TiXmlBase::SetCondenseWhiteSpace(true);
    MainApp::Parts parts = AppParts();
    // The start ends early with the installation, so the test needs no visible window and shows
    // that the flag is cleared even on this short path.
    parts.updateHandoff = std::make_shared<InstallingHandoff>();
    MainApp app(parts);
    app.InitInstance();
    EXPECT_FALSE(TiXmlBase::IsWhiteSpaceCondensed());
}

TEST_F(MainFrameTest, AnUpdateReadyAtStartEndsStartUpBeforeAWindowShows)
{
    UpdaterScript script;
    script.ready = true;
    MainApp::Parts parts = AppParts();
    // Only the updater is replaced, not the handoff, so the program's own handoff decides here
    // what to do with a ready update.
    parts.updater.factory = ScriptedFactory(script);
    MainApp app(parts);
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(script.installed, 1);
    // One sum checks both counters: neither a cleanup nor a new check may follow the installation.
    EXPECT_EQ(script.cleanups + script.checks, 0);
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(widget->isVisible()) << widget->objectName().toStdString();
    // A static call, made while the script that the updater was built on is still alive.
    UpdaterUI::Destroy();
}

TEST_F(MainFrameTest, StageTwoFreesTheSingleInstanceLock)
{
    const std::string runtime = TestPaths::MakeTempDir();
    // A runtime folder is to be open to its owner alone. It is set up before the SingleInstance is
    // made, so that the lock does not land in the user's real one.
    chmod(runtime.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    SingleInstance instance(L"BrvTestFrame", L"/opt/test/Brenvolt");
    ASSERT_EQ(instance.Check({}, 0), SingleInstance::FIRST);
    // A second lock object on the same path plays another copy of the program. The timeout 0 makes
    // tryLock answer at once instead of waiting.
    QLockFile other(QString::fromStdWString(instance.GetLockPath()));
    EXPECT_FALSE(other.tryLock(0));
    // The instance still exists at this point, so it is the exit stages that free the lock and
    // stop the listening, not its destructor.
    AppExit::OnExit();
    EXPECT_FALSE(instance.IsListening());
    EXPECT_TRUE(other.tryLock(0));
}

// Without a site, F1 opens the keyboard-shortcut page from the main window and from a modeless
// dialog over it (the quick-launch panel shown at start).
TEST_F(MainFrameTest, F1OpensTheShortcutPageWithoutASite)
{
    std::unique_ptr<MainFrame> frame = Start();
    HelpUI& help = frame->GetHelp();
    // The panel comes up only after Start has returned, through the event loop, so its pointer has
    // to be waited for.
    ASSERT_TRUE(UiTest::WaitFor([] { return QuickLaunch::GetDialog() != nullptr; }));
    QTest::keyClick(QuickLaunch::GetDialog(), Qt::Key_F1);
    ASSERT_NE(help.GetPageWindow(), nullptr);
    EXPECT_EQ(help.GetPageWindow()->windowTitle(), "Keyboard shortcuts");
    help.GetPageWindow()->close();
    QuickLaunch::GetDialog()->close();
    // Both must be gone before the second half. A page left over from the first F1 would let the
    // last check pass without the key doing anything.
    ASSERT_TRUE(UiTest::WaitFor([&] { return !help.GetPageWindow() && !QuickLaunch::IsShown(); }));

    // The dialog had the keyboard before. The main window must be active again for its own F1 to
    // be tested.
    frame->GetWnd()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame->GetWnd()));
    QTest::keyClick(frame->GetWnd(), Qt::Key_F1);
    EXPECT_NE(help.GetPageWindow(), nullptr);
}
