/*
 * Leads an update from the check through the question, the download and the restart to the
 * installation at exit. The library's events are put in a queue under the mutex, and frame ticks
 * take them out one by one, so that the handlers with their dialogs run from the tick and not
 * inside the callback. Handlers can sit in a modal dialog while the program ends; a count of
 * running handlers and an ending flag therefore put off the deletion of the single instance until
 * the last handler has returned.
 */
#include "app/shell/update/UpdaterUI.h"

#include <QMainWindow>
#include <QMetaObject>

#include "app/document/bus/FrameTick.h"
#include "app/shell/shared/AppConstants.h"
#include "app/shell/shared/ShellIds.h"
#include "app/shell/shared/SiteSettings.h"
#include "app/shell/update/ProgressDlg.h"
#include "app/shell/update/UpdateNotifyDlg.h"
#include "app/shell/update/UpdateSchedule.h"
#include "baseui/AppMessageBox.h"
#include "baseui/MfcHelper.h"
#include "baseui/ResourceTable.h"
#include "core/AppExit.h"
#include "core/Dir.h"
#include "core/String.h"
#include "core/TnvHash.h"

namespace {

void ShowBox(unsigned id, unsigned style, const std::wstring& detail = std::wstring())
{
    std::wstring text = ResourceTable::LoadString(id);
    if (!detail.empty())
        text += L"\n" + detail;
    AppMessageBox::Show(text, style);
}

}  // namespace

// Destroyed at process exit when no exit stage ended the service before.
struct UpdaterUI::Holder
{
    ~Holder() { delete ui; }
    UpdaterUI* ui = nullptr;
};

UpdaterUI::Holder& UpdaterUI::TheHolder()
{
    static Holder holder;
    return holder;
}

UpdaterUI& UpdaterUI::Create(Parts parts)
{
    Holder& holder = TheHolder();
    // Only the call that makes the instance uses the parts; later calls get the existing service
    // and their parts are dropped.
    if (!holder.ui)
        holder.ui = new UpdaterUI(std::move(parts));
    return *holder.ui;
}

UpdaterUI* UpdaterUI::Get()
{
    UpdaterUI* ui = TheHolder().ui;
    // An ending service may still exist while a handler unwinds, but it is no longer given out.
    return ui && !ui->m_ending ? ui : nullptr;
}

void UpdaterUI::Destroy()
{
    Holder& holder = TheHolder();
    if (!holder.ui)
        return;
    // Set before the count is tested: with a handler still on the stack the deletion is left to
    // RunHandler, which calls Destroy again when the count is back at 0.
    holder.ui->m_ending = true;
    if (holder.ui->m_handling > 0)
        return;
    // The link's destructor would leave an open dialog standing, so it is closed here.
    holder.ui->m_download.CloseDialog();
    delete holder.ui;
    holder.ui = nullptr;
}

void UpdaterUI::OnAppExit(int stage)
{
    if (stage != AppExit::Closing)
        return;
    // Get returns null once the service is ending, so a repeated closing stage does not run OnExit
    // again.
    if (UpdaterUI* ui = Get()) {
        ui->OnExit();
        Destroy();
    }
}

UpdaterParams UpdaterUI::MakeParams()
{
    UpdaterParams params;
    params.programFolder = Dir::GetAppDir();
    // The updater starts the program again by the name it runs under (installed "brenvolt").
    params.programName = Dir::GetAppFileName();
    // One download folder per installation, so that two copies of the program never share one.
    const std::string folderHash = TnvHash::Md5(String::WideToUtf8(params.programFolder));
    params.downloadFolder = Dir::GetLocalAppDataDir() + AppConstants::kUpdateFolder +
                            String::Utf8ToWide(folderHash) + L"/";
    const std::wstring site = SiteSettings::GetAddress();
    if (!site.empty())
        params.baseAddress = site + AppConstants::kUpdateSitePath;
    params.readyFile = params.programFolder + AppConstants::kUpdaterDataFile;
    params.updaterName = AppConstants::kUpdaterFileName;
    return params;
}

UpdaterUI::UpdaterUI(Parts parts)
    : m_parts(std::move(parts)),
      m_hasSite(!SiteSettings::GetAddress().empty()),
      m_download(ResourceTable::LoadString(ShellId::UPDATE_DOWNLOADING))
{
    if (!m_parts.factory)
        m_parts.factory = [](const UpdaterParams& params) {
            return std::make_unique<Updater>(params);
        };
    m_updater = m_parts.factory(MakeParams());
    // Both callbacks capture this. They are set before any check or download starts, and the
    // destructor ends the updater before the members they use.
    m_updater->SetDownloadCallback(
        [this](const DownloadTaskInfo& info) { return m_download.Report(info); });
    m_updater->SetEventCallback([this](Updater::Event event) { OnEvent(event); });
}

UpdaterUI::~UpdaterUI()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // From here on Queue drops whatever the library still sends.
        m_closed = true;
    }
    // Makes the next counting report answer -1, so that the download is told to stop before its
    // thread is joined.
    m_download.Cancel();
    // Joins the library's thread while the queue and the records it reports into still exist.
    m_updater.reset();
}

ProgressDlg* UpdaterUI::GetProgressDlg() const
{
    return m_download.GetDialog();
}

Time UpdaterUI::Now() const
{
    return m_parts.now ? m_parts.now() : Time::GetCurTime();
}

bool UpdaterUI::InstallReadyUpdate()
{
    // After a "no" at the restart question the update waits for the exit, so the first test keeps
    // it from being installed here.
    return !m_postponed && m_updater->IsReadyToInstallUpdates() && m_updater->InstallUpdates();
}

void UpdaterUI::CleanUp()
{
    // A ready update whose installer would not start stays for the exit to try again.
    if (!m_updater->IsReadyToInstallUpdates())
        m_updater->CleanUp();
}

void UpdaterUI::StartCheckIfDue()
{
    // Marks the check as automatic: finding no update or failing then shows no box.
    m_manual = false;
    if (m_hasSite && UpdateSchedule::IsCheckDue(Now()))
        m_updater->AsyncCheckUpdates();
}

void UpdaterUI::CheckNow()
{
    if (!m_hasSite)
        return;
    m_manual = true;
    // An update already downloaded and declined needs no new check, only the question again. It
    // goes through RunHandler because the program can end while the box is open.
    if (m_postponed && m_updater->IsReadyToInstallUpdates()) {
        RunHandler([this] { AskRestart(); });
        return;
    }
    // The user asked, so an earlier "Remind later" no longer counts.
    UpdateSchedule::Clear();
    m_updater->AsyncCheckUpdates();
}

void UpdaterUI::OnExit()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_closed = true;
        // Events not yet handled are dropped; slots still connected find the queue empty at their
        // next tick and disconnect.
        m_events.clear();
    }
    m_download.Cancel();
    // A download declined at the restart question is installed now, as the question said.
    if (m_updater->IsReadyToInstallUpdates())
        m_updater->InstallUpdates();
    else
        m_updater->CleanUp();
}

void UpdaterUI::OnEvent(Updater::Event event)
{
    // The cast relies on QueuedEvent giving the library's events the same numbers.
    Queue(static_cast<QueuedEvent>(event));
}

void UpdaterUI::Queue(QueuedEvent event)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_closed)
        return;
    m_events.push_back(event);
    // The slot finds its own connection through this link; it is set before the mutex is
    // released, and the slot takes the mutex first.
    auto link = std::make_shared<boost::signals2::connection>();
    // The slot captures this, so it tracks the token: once the token is gone with the object, the
    // signal no longer calls the slot.
    FrameTickSignal::slot_type slot([this, link] { OnTick(*link); });
    *link = ConnectFrameTickLate(slot.track_foreign(std::weak_ptr<int>(m_token)));
}

void UpdaterUI::OnTick(boost::signals2::connection& self)
{
    QueuedEvent event = CHECK_FINISHED;
    {
        // The lock covers only the queue. It must be free before the handler runs, because a
        // handler can call Queue, as StartDownload does, and would block on the mutex its own
        // thread holds.
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_events.empty()) {
            // A slot stays connected after handling an event and leaves at the first tick that
            // finds nothing. Two queued events have two slots, so one tick can handle both.
            self.disconnect();
            return;
        }
        event = m_events.front();
        m_events.pop_front();
    }
    RunHandler([this, event] { Handle(event); });
}

void UpdaterUI::RunHandler(const std::function<void()>& work)
{
    // A count and not a flag, since a handler's modal dialog can let another handler start inside
    // it. Destroy, called meanwhile, only marks the service as ending.
    ++m_handling;
    work();
    --m_handling;
    if (m_ending && m_handling == 0)
        Destroy();  // nothing of this object is touched after it
}

void UpdaterUI::Handle(QueuedEvent event)
{
    switch (event) {
        case CHECK_FINISHED:
            OnCheckFinished();
            break;
        case CHECK_FAILED:
            OnCheckFailed();
            break;
        case DOWNLOAD_FINISHED:
            OnDownloadFinished();
            break;
        case DOWNLOAD_FAILED:
            OnDownloadFailed();
            break;
        case DOWNLOAD_STARTED:
            OnDownloadStarted();
            break;
        default:
            break;
    }
}

void UpdaterUI::OnCheckFinished()
{
    // Read and reset before any dialog opens, so that a check requested while one is up keeps its
    // own mark.
    const bool manual = m_manual;
    m_manual = false;
    if (!m_updater->IsUpdateAvailable()) {
        if (manual)
            ShowBox(ShellId::UPDATE_NONE, AppMessageBox::Ok | AppMessageBox::IconInformation);
        return;
    }
    UpdateDesc desc;
    m_updater->GetUpdateDesc(desc);
    UpdateNotifyDlg dialog(MfcHelper::GetMainWindow(), desc);
    // Closing the dialog without either button matches neither answer below: nothing is downloaded
    // and no moment is noted, so the next due check is not put off.
    const int answer = dialog.DoModal();
    // The exit has already run OnExit, so no download may start now.
    if (m_ending)
        return;
    if (answer == UpdateNotifyDlg::ID_INSTALL)
        StartDownload();
    else if (answer == UpdateNotifyDlg::ID_LATER)
        UpdateSchedule::NoteCheck(Now());
}

void UpdaterUI::OnCheckFailed()
{
    if (m_manual)
        ShowBox(ShellId::UPDATE_CHECK_FAILED, AppMessageBox::Ok | AppMessageBox::IconInformation);
    else
        UpdateSchedule::NoteCheck(Now());  // silent; a machine offline tries again in a week
    m_manual = false;
}

void UpdaterUI::StartDownload()
{
    // The order matters: the counters are reset before the library can report, and the started
    // event is queued before the download begins, so the dialog opens before a finish or failure
    // event is handled.
    m_download.Start(m_updater->GetUpdateFilesCount());
    Queue(DOWNLOAD_STARTED);
    m_updater->AsyncDownloadUpdates();
}

void UpdaterUI::OnDownloadStarted()
{
    m_download.OpenDialog(MfcHelper::GetMainWindow());
}

void UpdaterUI::OnDownloadFinished()
{
    // Only hidden while a box is up. If the program ends during that box, the running handler
    // keeps this object alive for the CloseDialog at the end.
    m_download.HideDialog();
    if (m_updater->CopyUpdateInfo())
        AskRestart();
    else
        ShowBox(ShellId::UPDATE_NOT_STORED, AppMessageBox::Ok | AppMessageBox::IconError);
    m_download.CloseDialog();
}

void UpdaterUI::OnDownloadFailed()
{
    // The failure is kept in the shared progress and not in the dialog, so closing first loses
    // nothing.
    m_download.CloseDialog();
    std::wstring text;
    switch (m_download.GetFailure(text)) {
        case UpdateProgress::SAVING:
            ShowBox(ShellId::UPDATE_SAVE_FAILED, AppMessageBox::Ok | AppMessageBox::IconError);
            break;
        case UpdateProgress::OTHER:
            ShowBox(ShellId::UPDATE_DOWNLOAD_FAILED, AppMessageBox::Ok | AppMessageBox::IconError,
                    text);
            break;
        default:
            // A failure that reported no state of its own is still a failure; only the
            // user's cancel ends quietly.
            if (!m_download.IsCancelled())
                ShowBox(ShellId::UPDATE_DOWNLOAD_FAILED,
                        AppMessageBox::Ok | AppMessageBox::IconError);
            break;
    }
}

void UpdaterUI::AskRestart()
{
    const int answer = AppMessageBox::Show(ResourceTable::LoadString(ShellId::UPDATE_RESTART),
                                           AppMessageBox::YesNo | AppMessageBox::IconQuestion);
    if (m_ending)
        return;
    // With "no", the ready update is skipped by InstallReadyUpdate, offered again by CheckNow and
    // installed by OnExit. With "yes", the window's close is queued, so it runs from the event
    // loop and not inside this handler.
    m_postponed = answer != AppMessageBox::IdYes;
    if (m_postponed)
        return;
    // Closing as the user would: the unsaved-files question comes first, and the exit
    // handler installs.
    if (QWidget* window = MfcHelper::GetMainWindow())
        QMetaObject::invokeMethod(window, "close", Qt::QueuedConnection);
}
