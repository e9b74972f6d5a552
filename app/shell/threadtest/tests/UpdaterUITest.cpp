// The update service against a scripted update library that calls back from threads of its
// own, with a wall clock the test moves.
#include "app/shell/update/UpdaterUI.h"

#include <deque>
#include <vector>

#include <boost/make_shared.hpp>

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>

#include "app/document/bus/FrameTick.h"
#include "app/shell/help/HelpUI.h"
#include "app/shell/shared/AppConstants.h"
#include "app/shell/shared/ShellIds.h"
#include "app/shell/startup/ShellResources.h"
#include "app/shell/threadtest/tests/ScriptedUpdater.h"
#include "app/shell/update/ProgressDlg.h"
#include "app/shell/update/UpdateNotifyDlg.h"
#include "app/shell/update/UpdateSchedule.h"
#include "baseui/AppMessageBox.h"
#include "baseui/MfcHelper.h"
#include "baseui/ResourceTable.h"
#include "baseui/WidgetIds.h"
#include "core/AppExit.h"
#include "core/Dir.h"
#include "core/RegistryKey.h"
#include "core/String.h"
#include "core/TnvHash.h"
#include "testsupport/ManualClock.h"
#include "testsupport/SettingsTestEnv.h"
#include "testsupport/UiTest.h"

namespace {

std::wstring Text(unsigned id)
{
    return ResourceTable::LoadString(id);
}

// Runs the service on a scripted library, a manual clock and hooked message boxes. Script events
// arrive on another thread and are only queued there; their visible effect comes with
// FireFrameTick on the test's thread. A test therefore fires an event, ticks, and then looks at
// boxes, at the counters in script or at the dialogs.
class UpdaterUITest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        RegistryKey::SetAppSection(AppConstants::kAppSection);
        RegisterShellResources();
        // Checks need a site address; with an empty one the service starts none, as the last test
        // shows.
        RegistryKey(L"Settings\\Site", RegistryKey::CurrentUserApp, true)
            .WriteString(L"Address", L"http://127.0.0.1:9");
        // Records each message and answers from the front of the queue, or with OK once the queue
        // is empty. The hook captures the fixture, so TearDown has to remove it.
        AppMessageBox::SetHook([this](const std::wstring& text, unsigned) {
            boxes.push_back(text);
            if (answers.empty())
                return static_cast<int>(AppMessageBox::IdOk);
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        });
        window.resize(600, 400);
        // The window is really shown because some tests tell by its visibility whether the service
        // closed it.
        window.show();
        MfcHelper::SetMainWindow(&window);
        script.desc.name = L"Brenvolt 1.12.126";
        script.desc.info = L"https://example.test/update";
        // The baseline for counting tick connections; TearDown expects the count to be back here,
        // so a service that leaves connections behind fails its test.
        ticksBefore = CountFrameTickLate();
    }
    void TearDown() override
    {
        // The service goes first, while the script and the clock it refers to still exist. Tests
        // that ended it through OnAppExit come here too, with no service left.
        UpdaterUI::Destroy();
        // Connections of an ended service go at the next tick.
        FireFrameTick();
        EXPECT_EQ(CountFrameTickLate(), ticksBefore);
        AppMessageBox::SetHook(nullptr);
        MfcHelper::SetMainWindow(nullptr);
    }

    UpdaterUI& Make()
    {
        UpdaterUI::Parts parts;
        parts.factory = ScriptedFactory(script);
        // The service asks for the time at each use, so clock->Advance moves its calendar without
        // waiting.
        parts.now = [this] { return Now(); };
        return UpdaterUI::Create(parts);
    }
    Time Now() const { return day + TimeSpan(TimeSpan::Seconds, clock->Now()); }

    // The check finds an update; the offer is answered with the button of that id.
    void Offer(const QString& button, const std::function<void()>& first = nullptr)
    {
        script.available = true;
        // Fire joins its thread, so the event is queued when it returns; the offer itself opens in
        // the tick below.
        script.Fire(Updater::CheckFinished);
        // Set up before the tick, because the tick is what opens the offer. The optional step runs
        // while the offer is still open, just before the button is clicked.
        UiTest::WhenModal([button, first](QWidget* dialog) {
            EXPECT_EQ(dialog->windowTitle(), "Update Notification");
            if (first)
                first();
            dialog->findChild<QPushButton*>(button)->click();
        });
        FireFrameTick();
    }
    // Offered, accepted, and the progress dialog open.
    ProgressDlg* Downloading(UpdaterUI& ui)
    {
        Offer("1");
        FireFrameTick();
        return ui.GetProgressDlg();
    }

    const Time day = Time(2026, 3, 2, 10, 0, 0, 0);
    boost::shared_ptr<ManualClock> clock = boost::make_shared<ManualClock>(0);
    UpdaterScript script;
    QMainWindow window;
    // It is never handed the service: its update command finds the current one by itself, or does
    // nothing when there is none.
    HelpUI help{[] { return nullptr; }};
    std::vector<std::wstring> boxes;
    std::deque<int> answers;
    size_t ticksBefore = 0;
};

}  // namespace

TEST_F(UpdaterUITest, LaterHoldsAutomaticChecksForSevenDaysAndAManualCheckClearsIt)
{
    UpdaterUI& ui = Make();
    ui.StartCheckIfDue();
    EXPECT_EQ(script.checks, 1);
    Offer(WidgetIds::ControlName(UpdateNotifyDlg::ID_LATER));
    EXPECT_EQ(UpdateSchedule::ReadLastCheck(Now()), day);
    EXPECT_EQ(script.downloads, 0);
    // Later noted 10:00 on day D. After 604799 seconds the check is still held, and one second
    // more releases it.
    clock->Advance(7 * 86400.0 - 1);
    ui.StartCheckIfDue();
    EXPECT_EQ(script.checks, 1) << "10:00 minus a second on day D + 7";
    clock->Advance(1);
    ui.StartCheckIfDue();
    EXPECT_EQ(script.checks, 2) << "10:00 on day D + 7";

    Offer(WidgetIds::ControlName(UpdateNotifyDlg::ID_LATER));
    // The second Later notes day D + 7, which would hold the next automatic check. The manual
    // check ignores that note and clears it, so StartCheckIfDue right after it starts the fourth
    // check.
    help.OnCommand(HelpUI::CMD_UPDATES);
    EXPECT_EQ(script.checks, 3);
    EXPECT_TRUE(UpdateSchedule::ReadLastCheck(Now()).IsNull());
    ui.StartCheckIfDue();
    EXPECT_EQ(script.checks, 4);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(UpdaterUITest, AFailedAutomaticCheckIsSilentAndWaitsSevenDaysAManualOneSaysSo)
{
    UpdaterUI& ui = Make();
    ui.StartCheckIfDue();
    script.Fire(Updater::CheckFailed);
    FireFrameTick();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(UpdateSchedule::ReadLastCheck(Now()), day);
    // Six days after the failure the note still holds, so the count stays at 1.
    clock->Advance(6 * 86400.0);
    ui.StartCheckIfDue();
    EXPECT_EQ(script.checks, 1);

    // The order of the rows matters: the first, manual one clears the note left by the failure
    // above, without which the automatic check in the third row would not start. script.available
    // stays false, so CheckFinished means that nothing new was found.
    const struct
    {
        Updater::Event event;
        bool manual;
        std::vector<std::wstring> boxes;
    } rows[] = {
        {Updater::CheckFailed, true, {Text(ShellId::UPDATE_CHECK_FAILED)}},
        {Updater::CheckFinished, true, {Text(ShellId::UPDATE_NONE)}},
        {Updater::CheckFinished, false, {}},  // nothing new: nothing said, nothing noted
    };
    for (const auto& row : rows) {
        boxes.clear();
        if (row.manual)
            ui.CheckNow();
        else
            ui.StartCheckIfDue();
        script.Fire(row.event);
        FireFrameTick();
        EXPECT_EQ(boxes, row.boxes) << row.event << row.manual;
        // A failed manual check leaves no note either; only the automatic one waits after a
        // failure.
        EXPECT_TRUE(UpdateSchedule::ReadLastCheck(Now()).IsNull()) << row.event << row.manual;
    }
    // One check from the start of the test and one for each of the three rows.
    EXPECT_EQ(script.checks, 4);
}

TEST_F(UpdaterUITest, ThreeEventsGoInOneTickTheirConnectionsInTheNext)
{
    Make();
    // The failed save is answered with -1 and remembered: it decides the text shown for the
    // DownloadFailed events that follow.
    EXPECT_EQ(script.Download(TaskState(DownloadTaskInfo::SaveFailed)), -1);
    for (int i = 0; i < 3; ++i)
        script.Fire(Updater::DownloadFailed);
    // Each event fired from the other thread adds one connection to the late tick.
    EXPECT_EQ(CountFrameTickLate(), ticksBefore + 3);
    EXPECT_TRUE(boxes.empty()) << "nothing shown before the tick";
    FireFrameTick();
    EXPECT_EQ(boxes, std::vector<std::wstring>(3, Text(ShellId::UPDATE_SAVE_FAILED)));
    // The first tick has run the handlers but their connections are still counted; the second
    // removes them. The three boxes must not become six, so a handler may not run again in that
    // second tick.
    EXPECT_EQ(CountFrameTickLate(), ticksBefore + 3);
    FireFrameTick();
    EXPECT_EQ(CountFrameTickLate(), ticksBefore);
    EXPECT_EQ(boxes.size(), 3u);
}

TEST_F(UpdaterUITest, TheDownloadShowsARisingPercentOnTheGuiThread)
{
    UpdaterUI& ui = Make();
    QPointer<ProgressDlg> dialog = Downloading(ui);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(script.downloads, 1);
    // Reports from the download thread reach the labels through Refresh, so it is called before
    // reading the text.
    auto percent = [&] {
        dialog->Refresh();
        return UiTest::Control<QLabel>(dialog, ProgressDlg::ID_PERCENT)->text();
    };
    EXPECT_EQ(percent(), "0%");
    EXPECT_EQ(UiTest::Control<QLabel>(dialog, ProgressDlg::ID_TEXT)->text().toStdWString(),
              Text(ShellId::UPDATE_DOWNLOADING));
    // The script announces two files, each worth half. With 50 of 200 bytes the first stands at a
    // quarter, which gives 12.5%; finished, it gives 50%. The second adds its half once 10 of 10
    // bytes are in. The Receiving rows carry no total, so the size given with Connected has to be
    // kept.
    const struct
    {
        DownloadTaskInfo info;
        const char* shown;
    } rows[] = {
        {TaskState(DownloadTaskInfo::Connected, 0, 200), "0%"},
        {TaskState(DownloadTaskInfo::Receiving, 50), "12.5%"},
        {TaskState(DownloadTaskInfo::Finished), "50.0%"},
        {TaskState(DownloadTaskInfo::Connected, 0, 10), "50.0%"},
        {TaskState(DownloadTaskInfo::Receiving, 10), "100.0%"},
    };
    for (const auto& row : rows) {
        // The answer 1 lets the download go on, where a cancelled or failed one gets -1.
        EXPECT_EQ(script.Download(row.info), 1);
        EXPECT_EQ(percent(), row.shown) << row.info.state;
    }
}

TEST_F(UpdaterUITest, RestartNoPostponesTheExitInstallsAManualCheckAsksAgain)
{
    for (const int last : {AppMessageBox::IdNo, AppMessageBox::IdYes}) {
        window.show();
        // Clears the counters and the ready flag that CopyUpdateInfo set in the first pass. The
        // earlier service has ended by then, so nothing else is using the script.
        script = {};
        UpdaterUI& ui = Make();
        QPointer<ProgressDlg> dialog = Downloading(ui);
        script.Fire(Updater::DownloadFinished);
        // One answer for each time the restart question comes: in the tick after the download,
        // from CheckNow, and from the help command. Only the last differs between the passes.
        answers = {AppMessageBox::IdNo, AppMessageBox::IdNo, last};
        FireFrameTick();
        EXPECT_TRUE(UiTest::WaitFor([&] { return dialog.isNull(); }));
        EXPECT_TRUE(ui.IsPostponed());
        ui.CheckNow();
        help.OnCommand(HelpUI::CMD_UPDATES);
        EXPECT_EQ(boxes, std::vector<std::wstring>(3, Text(ShellId::UPDATE_RESTART)));
        // Offer fires its event without a check being started, so even the first find leaves this
        // counter at zero.
        EXPECT_EQ(script.checks, 0) << "asked again instead of checking";
        EXPECT_EQ(ui.IsPostponed(), last == AppMessageBox::IdNo);
        // Lets the event loop run, so that a close the answer has only queued takes effect before
        // the window is looked at.
        QTest::qWait(20);
        EXPECT_EQ(window.isVisible(), last == AppMessageBox::IdNo) << "Yes closes the window";
        EXPECT_EQ(script.installed, 0);

        // No puts off the restart, not the update: both passes install at the exit, and only
        // there. Files that were installed are not cleaned up.
        UpdaterUI::OnAppExit(AppExit::Closing);
        EXPECT_EQ(script.installed, 1);
        EXPECT_EQ(script.cleanups, 0);
        EXPECT_EQ(UpdaterUI::Get(), nullptr);
        boxes.clear();
    }
}

TEST_F(UpdaterUITest, AStoreThatFailsIsReportedAndNothingWaits)
{
    UpdaterUI& ui = Make();
    QPointer<ProgressDlg> dialog = Downloading(ui);
    // CopyUpdateInfo now fails and leaves the script not ready, so there is no restart question,
    // and the exit cleans up instead of installing.
    script.copies = false;
    script.Fire(Updater::DownloadFinished);
    FireFrameTick();
    EXPECT_EQ(boxes, std::vector<std::wstring>{Text(ShellId::UPDATE_NOT_STORED)});
    EXPECT_TRUE(UiTest::WaitFor([&] { return dialog.isNull(); }));
    EXPECT_FALSE(ui.IsPostponed());
    UpdaterUI::OnAppExit(AppExit::Closing);
    EXPECT_EQ(script.installed, 0);
    EXPECT_EQ(script.cleanups, 1);
}

TEST_F(UpdaterUITest, CancelGivesMinusOneAndNothingFreedIsTouched)
{
    UpdaterUI& ui = Make();
    QPointer<ProgressDlg> dialog = Downloading(ui);
    ASSERT_TRUE(dialog);
    dialog->findChild<QPushButton*>("2")->click();
    EXPECT_TRUE(UiTest::WaitFor([&] { return dialog.isNull(); }));
    // The library may still report after the cancel, when the dialog is already deleted. The
    // report must get -1 without reaching for that dialog.
    EXPECT_EQ(script.Download(TaskState(DownloadTaskInfo::Receiving, 5)), -1);
    // The library ends a cancelled download with a failure event, which must stay silent.
    script.Fire(Updater::DownloadFailed);
    FireFrameTick();
    EXPECT_TRUE(boxes.empty()) << "the user's cancel needs no message";

    DownloadTaskInfo error = TaskState(Updater::DownloadError);
    error.message = L"HTTP 404";
    // The message depends on the last state reported: a failed save has its own text, an error
    // adds the library's message on a second line, and Created gives the plain failure text.
    const struct
    {
        DownloadTaskInfo info;  // none for a failure the library reported no state for
        std::wstring box;
    } rows[] = {
        {TaskState(DownloadTaskInfo::SaveFailed), Text(ShellId::UPDATE_SAVE_FAILED)},
        {error, Text(ShellId::UPDATE_DOWNLOAD_FAILED) + L"\nHTTP 404"},
        {TaskState(DownloadTaskInfo::Created), Text(ShellId::UPDATE_DOWNLOAD_FAILED)},
    };
    // Every row downloads again on the same service, so neither the cancel nor the previous row's
    // state may carry over; otherwise the first row would stay silent and the last would still
    // show HTTP 404.
    for (const auto& row : rows) {
        boxes.clear();
        dialog = Downloading(ui);
        ASSERT_TRUE(dialog);
        script.Download(row.info);
        script.Fire(Updater::DownloadFailed);
        FireFrameTick();
        EXPECT_EQ(boxes, std::vector<std::wstring>{row.box}) << row.info.state;
        EXPECT_TRUE(UiTest::WaitFor([&] { return dialog.isNull(); }));
    }
}

TEST_F(UpdaterUITest, TheExitDropsLaterEventsAndStopsAnOfferAnsweredAfterIt)
{
    UpdaterUI& ui = Make();
    ui.CheckNow();
    // The event is queued before the exit but its tick comes after it, so the handler must find
    // that its service has ended.
    script.Fire(Updater::CheckFinished);  // would say "no new updates"
    UpdaterUI::OnAppExit(AppExit::Closing);
    EXPECT_EQ(script.cleanups, 1);
    EXPECT_EQ(UpdaterUI::Get(), nullptr);
    FireFrameTick();
    EXPECT_TRUE(boxes.empty());
    // With no service left the command starts nothing, and the count keeps the one check from
    // CheckNow.
    help.OnCommand(HelpUI::CMD_UPDATES);
    EXPECT_EQ(script.checks, 1);

    // The window closes while the offer is open: accepting it then starts nothing.
    script = {};
    Make();
    // The service ends inside its own offer and the accepting click comes after that. Control then
    // returns into code whose service is gone, so it must notice this before starting a download.
    Offer("1", [] { UpdaterUI::OnAppExit(AppExit::Closing); });
    EXPECT_EQ(script.cleanups, 1);
    EXPECT_EQ(script.downloads, 0);
    EXPECT_EQ(UpdaterUI::Get(), nullptr);

    // ... or while the manual check asks again about the restart: Yes then closes nothing.
    script = {};
    script.ready = true;
    UpdaterUI& again = Make();
    // Fired with no download before it: the event alone brings up the restart question, which the
    // next tick asks and No postpones.
    script.Fire(Updater::DownloadFinished);
    answers = {AppMessageBox::IdNo};
    FireFrameTick();
    ASSERT_TRUE(again.IsPostponed());
    // Replaces the fixture's hook with one that ends the service while the box is open and then
    // answers Yes. From here on the test goes through Get() and no longer uses the reference.
    AppMessageBox::SetHook([](const std::wstring&, unsigned) {
        UpdaterUI::OnAppExit(AppExit::Closing);
        return static_cast<int>(AppMessageBox::IdYes);
    });
    help.OnCommand(HelpUI::CMD_UPDATES);
    // The exit inside the box installs the waiting update; the Yes that follows comes too late to
    // close the window.
    EXPECT_EQ(script.installed, 1);
    EXPECT_EQ(UpdaterUI::Get(), nullptr);
    QTest::qWait(20);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(UpdaterUITest, TheParametersFollowTheSiteAndWithoutOneNothingIsChecked)
{
    // A slash is added only where the address lacks one, and an empty address gives an empty base.
    // The empty row has to stay last, because the service made after the loop works with the
    // address it leaves behind.
    const struct
    {
        const wchar_t* address;
        const wchar_t* base;
    } rows[] = {
        {L"http://127.0.0.1:9", L"http://127.0.0.1:9/system/update/"},
        {L"https://example.test/brenvolt/", L"https://example.test/brenvolt/system/update/"},
        {L"", L""},
    };
    for (const auto& row : rows) {
        RegistryKey(L"Settings\\Site", RegistryKey::CurrentUserApp, true)
            .WriteString(L"Address", row.address);
        const UpdaterParams params = UpdaterUI::MakeParams();
        EXPECT_EQ(params.baseAddress, row.base);
        EXPECT_EQ(params.programFolder, Dir::GetAppDir());
        // The hash of the program folder is part of the path, so copies of the program in
        // different folders keep their downloads apart.
        EXPECT_EQ(params.downloadFolder,
                  Dir::GetLocalAppDataDir() + L"Update/" +
                      String::Utf8ToWide(TnvHash::Md5(String::WideToUtf8(Dir::GetAppDir()))) +
                      L"/");
        EXPECT_EQ(params.readyFile, Dir::GetAppDir() + L"Updater.bin");
        // The updater starts the program again by the name it runs under.
        EXPECT_EQ(params.programName, Dir::GetAppFileName());
        EXPECT_EQ(params.updaterName, L"BrenvoltUpdater");
    }
    UpdaterUI& ui = Make();
    ui.StartCheckIfDue();
    ui.CheckNow();
    // Neither the automatic nor the manual check reaches the library without a site.
    EXPECT_EQ(script.checks, 0);
}
