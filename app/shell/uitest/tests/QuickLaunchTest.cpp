// The quick-launch panel over the real main window and the program's bus.
#include "app/shell/help/QuickLaunch.h"

#include <QCheckBox>
#include <QLabel>
#include <QToolButton>

#include "app/document/files/TracksFileUI.h"
#include "app/shell/frame/ViewUI.h"
#include "app/shell/help/QuickLaunchDlg.h"
#include "app/shell/help/QuickLaunchOptions.h"
#include "app/shell/uitest/tests/ShellFixtures.h"
#include "baseui/CmdUI.h"
#include "baseui/CommandBars.h"
#include "baseui/MainFrameImpl.h"
#include "baseui/WidgetIds.h"
#include "commonui/MruHelper.h"
#include "core/String.h"
#include "testsupport/UiTest.h"

// Runs the panel through the static QuickLaunch functions, as the program does. Each test keeps
// the returned frame in a local variable, since the panel is a child of its window.
class QuickLaunchTest : public ShellTest
{
protected:
    // The window after its start message.
    std::unique_ptr<MainFrame> StartAndSettle()
    {
        std::unique_ptr<MainFrame> frame = Start();
        // The panel comes up while the queued start message is handled, so a test that looked
        // before this would not find it.
        QCoreApplication::processEvents();
        return frame;
    }

    static bool CommandEnabled(MainFrame& frame, unsigned id)
    {
        // Asks the command router for the state without running the command; the handler writes
        // its answer into the object.
        CmdUI state(id);
        frame.GetRouter().OnCommandUI(&state);
        return state.IsEnabled();
    }

    static void Click(unsigned id)
    {
        // A failed ASSERT leaves this helper only, and the calling test goes on. It also needs a
        // function that returns void.
        ASSERT_NE(QuickLaunch::GetDialog(), nullptr);
        auto* link = qobject_cast<QToolButton*>(QuickLaunch::GetDialog()->GetLink(id));
        ASSERT_NE(link, nullptr) << id;
        link->click();
    }

    static std::wstring Sample(const char* name)
    {
        return String::Utf8ToWide(TestPaths::Sample(name));
    }

    static bool Closed()
    {
        // Waits for both the hidden state and the cleared pointer, because the dialog may be
        // destroyed some time after it closes.
        return UiTest::WaitFor([] { return !QuickLaunch::IsShown() && !QuickLaunch::GetDialog(); });
    }
};

TEST_F(QuickLaunchTest, WithShowClearedOnlyTheCommandShowsItAndIsDisabledMeanwhile)
{
    // Stored before the start, since the option decides whether the start message brings up the
    // panel.
    QuickLaunchOptions().show.Set(false);
    std::unique_ptr<MainFrame> frame = StartAndSettle();
    EXPECT_FALSE(QuickLaunch::IsShown());
    EXPECT_EQ(QuickLaunch::GetDialog(), nullptr);
    EXPECT_TRUE(CommandEnabled(*frame, ViewUI::CMD_QUICK_LAUNCH));

    frame->GetCommandBars()->Execute(ViewUI::CMD_QUICK_LAUNCH);
    ASSERT_TRUE(QuickLaunch::IsShown());
    QuickLaunchDlg* panel = QuickLaunch::GetDialog();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->windowTitle(), "Quick Launch");
    EXPECT_EQ(panel->parentWidget(), frame->GetWnd());
    EXPECT_FALSE(CommandEnabled(*frame, ViewUI::CMD_QUICK_LAUNCH));
    // Showing the panel by command leaves the stored option as it was, so the box is still clear.
    EXPECT_FALSE(UiTest::Control<QCheckBox>(panel, QuickLaunchDlg::ID_SHOW)->isChecked());

    panel->close();
    EXPECT_TRUE(Closed());
    EXPECT_TRUE(CommandEnabled(*frame, ViewUI::CMD_QUICK_LAUNCH));
}

TEST_F(QuickLaunchTest, ShownAtStartWithItsGroupsAndOpenStaysUntilTracksAreAdded)
{
    // The site's introductions are there only when the site has an address.
    RegistryKey(L"Settings\\Site", RegistryKey::CurrentUserApp, true)
        .WriteString(L"Address", L"https://example.test");
    std::unique_ptr<MainFrame> frame = StartAndSettle();
    ASSERT_TRUE(QuickLaunch::IsShown());
    QuickLaunchDlg* panel = QuickLaunch::GetDialog();
    // A group's caption is a label of its own, found by the group's control name with "-caption"
    // added.
    const auto* caption = panel->findChild<QLabel*>(
        WidgetIds::ControlName(QuickLaunchDlg::ID_GETTING_STARTED) + "-caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "Getting started");
    // The caption is a quarter larger than the panel's font: 8 points would give 10.
    EXPECT_DOUBLE_EQ(caption->font().pointSizeF(), panel->font().pointSizeF() * 1.25);
    EXPECT_EQ(
        panel->findChild<QLabel*>(WidgetIds::ControlName(QuickLaunchDlg::ID_TRACKS) + "-caption")
            ->text(),
        "Tracks");
    for (unsigned id :
         {QuickLaunchDlg::CMD_BASICS, QuickLaunchDlg::CMD_TOUR, QuickLaunchDlg::CMD_OPEN})
        EXPECT_NE(panel->GetLink(id), nullptr) << id;
    EXPECT_EQ(panel->GetLink(QuickLaunchDlg::CMD_OPEN)->toolTip(), "Open an existing track");
    EXPECT_TRUE(UiTest::Control<QCheckBox>(panel, QuickLaunchDlg::ID_SHOW)->isChecked());

    Click(QuickLaunchDlg::CMD_OPEN);
    // Lets the request for the open dialog run if the click only queued it.
    QCoreApplication::processEvents();
    EXPECT_EQ(ui.openAsked, 1) << "the open dialog came";
    EXPECT_TRUE(QuickLaunch::IsShown()) << "the panel waits for the file to load";

    // Announcing a file with tracks is what closes the panel, not the click on Open.
    DocumentFixtures::OpenAndAnnounce(*DocumentFixtures::BuildFile());
    EXPECT_TRUE(Closed());
}

// The group's widget still exists but is hidden, whereas its links are not built at all and come
// back as null. The tracks group is unaffected.
TEST_F(QuickLaunchTest, WithoutASiteAddressGettingStartedIsLeftOut)
{
    std::unique_ptr<MainFrame> frame = StartAndSettle();
    ASSERT_TRUE(QuickLaunch::IsShown());
    QuickLaunchDlg* panel = QuickLaunch::GetDialog();
    EXPECT_FALSE(UiTest::Control<QWidget>(panel, QuickLaunchDlg::ID_GETTING_STARTED)->isVisible());
    EXPECT_EQ(panel->GetLink(QuickLaunchDlg::CMD_BASICS), nullptr);
    EXPECT_EQ(panel->GetLink(QuickLaunchDlg::CMD_TOUR), nullptr);
    EXPECT_TRUE(panel->GetLink(QuickLaunchDlg::CMD_OPEN)->isVisible());
}

TEST_F(QuickLaunchTest, RecentFileClickOpensTheFileAndClosesAtOnce)
{
    const std::wstring ride = Sample("nmea-gga-rmc.nmea");
    std::unique_ptr<MainFrame> frame = StartAndSettle();
    // Added while the panel is already up. The panel is then closed and shown again so that its
    // links are built from the new list.
    files->GetRecentFiles()->AddFilename(ride);
    frame->GetCommandBars()->Execute(ViewUI::CMD_QUICK_LAUNCH);  // not enabled while shown: nothing
    QuickLaunch::GetDialog()->close();
    // The command stays disabled until the old panel is gone, so running it earlier would do
    // nothing.
    ASSERT_TRUE(Closed());
    frame->GetCommandBars()->Execute(ViewUI::CMD_QUICK_LAUNCH);
    // The first recent file's link has the command id FIRST_RECENT.
    QWidget* link = QuickLaunch::GetDialog()->GetLink(TracksFileUI::FIRST_RECENT);
    ASSERT_NE(link, nullptr);
    // The link shows only the file name, and its tooltip holds the full path.
    EXPECT_EQ(qobject_cast<QToolButton*>(link)->text(), "nmea-gga-rmc.nmea");
    EXPECT_EQ(link->toolTip().toStdWString(), ride);
    Click(TracksFileUI::FIRST_RECENT);
    EXPECT_TRUE(Closed());
    EXPECT_EQ(OpenFilePaths(), std::vector<std::wstring>{ride});
}

// Activation rebuilds the links only once a link has been clicked. The first activation therefore
// leaves the new file out, and the one after the click lists it.
TEST_F(QuickLaunchTest, ActivationAfterAClickListsAFileAddedMeanwhile)
{
    std::unique_ptr<MainFrame> frame = StartAndSettle();
    QuickLaunchDlg* panel = QuickLaunch::GetDialog();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetLink(TracksFileUI::FIRST_RECENT), nullptr);
    files->GetRecentFiles()->AddFilename(Sample("mtk_logger.gpx"));
    // Sent straight to the panel, so the result does not hang on which window the desktop
    // activates. sendEvent takes no ownership, so the same object can serve twice.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(panel, &activate);
    EXPECT_EQ(panel->GetLink(TracksFileUI::FIRST_RECENT), nullptr) << "no click yet, no rebuild";

    // Open is the link to use here because it leaves the panel up and the pointer valid; a click
    // on a recent file would close it.
    Click(QuickLaunchDlg::CMD_OPEN);
    QCoreApplication::sendEvent(panel, &activate);
    // Looked up again after the activation, as the rebuild creates this link.
    QWidget* link = panel->GetLink(TracksFileUI::FIRST_RECENT);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(qobject_cast<QToolButton*>(link)->text(), "mtk_logger.gpx");
}

// The box starts checked, so the first click clears the option and the second sets it again. Each
// check reads through a new options object while the panel is still open, which shows that the
// value is stored on the click and not on closing.
TEST_F(QuickLaunchTest, CheckBoxStoresShowAtOnce)
{
    std::unique_ptr<MainFrame> frame = StartAndSettle();
    ASSERT_NE(QuickLaunch::GetDialog(), nullptr);
    auto* box = QuickLaunch::GetDialog()->findChild<QCheckBox*>(
        WidgetIds::ControlName(QuickLaunchDlg::ID_SHOW));
    box->click();
    EXPECT_FALSE(QuickLaunchOptions().show.Get());
    box->click();
    EXPECT_TRUE(QuickLaunchOptions().show.Get());
}
