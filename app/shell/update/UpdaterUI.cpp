#include "app/shell/update/UpdaterUI.h"

#include "app/document/bus/FrameTick.h"
#include "app/shell/shared/AppConstants.h"
#include "app/shell/shared/ShellIds.h"
#include "app/shell/shared/SiteSettings.h"
#include "app/shell/update/ProgressDlg.h"
#include "app/shell/update/ProgressRecord.h"
#include "app/shell/update/UpdateSchedule.h"
#include "baseui/AppMessageBox.h"
#include "baseui/ResourceTable.h"
#include "core/AppExit.h"
#include "core/Dir.h"
#include "core/String.h"
#include "core/TnvHash.h"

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
    if (!holder.ui)
        holder.ui = new UpdaterUI(std::move(parts));
    return *holder.ui;
}

UpdaterUI* UpdaterUI::Get()
{
    UpdaterUI* ui = TheHolder().ui;
    return ui && !ui->m_ending ? ui : nullptr;
}

void UpdaterUI::Destroy()
{
    Holder& holder = TheHolder();
    if (!holder.ui)
        return;
    holder.ui->m_ending = true;
    if (holder.ui->m_handling > 0)
        return;
    holder.ui->CloseProgress();
    delete holder.ui;
    holder.ui = nullptr;
}

void UpdaterUI::OnAppExit(int stage)
{
    if (stage != AppExit::Closing)
        return;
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
      m_progressText(ResourceTable::LoadString(ShellId::UPDATE_DOWNLOADING)),
      m_hasSite(!SiteSettings::GetAddress().empty())
{
    if (!m_parts.factory)
        m_parts.factory = [](const UpdaterParams& params) {
            return std::make_unique<Updater>(params);
        };
    m_updater = m_parts.factory(MakeParams());
    m_updater->SetDownloadCallback(
        [this](const DownloadTaskInfo& info) { return OnDownload(info); });
    m_updater->SetEventCallback([this](Updater::Event event) { OnEvent(event); });
}

UpdaterUI::~UpdaterUI()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_closed = true;
    }
    m_cancel = true;
    // Joins the library's thread while the queue and the records it reports into still exist.
    m_updater.reset();
}

ProgressDlg* UpdaterUI::GetProgressDlg() const
{
    return m_progress.data();
}

Time UpdaterUI::Now() const
{
    return m_parts.now ? m_parts.now() : Time::GetCurTime();
}

bool UpdaterUI::InstallReadyUpdate()
{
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
    m_manual = false;
    if (m_hasSite && UpdateSchedule::IsCheckDue(Now()))
        m_updater->AsyncCheckUpdates();
}

void UpdaterUI::CheckNow()
{
    if (!m_hasSite)
        return;
    m_manual = true;
    if (m_postponed && m_updater->IsReadyToInstallUpdates()) {
        RunHandler([this] { AskRestart(); });
        return;
    }
    UpdateSchedule::Clear();
    m_updater->AsyncCheckUpdates();
}

void UpdaterUI::OnExit()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_closed = true;
        m_events.clear();
    }
    m_cancel = true;
    // A download declined at the restart question is installed now, as the question said.
    if (m_updater->IsReadyToInstallUpdates())
        m_updater->InstallUpdates();
    else
        m_updater->CleanUp();
}

void UpdaterUI::OnEvent(int event)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_closed)
        return;
    m_events.push_back(event);
    // The slot finds its own connection through this link; it is set before the mutex is
    // released, and the slot takes the mutex first.
    auto link = std::make_shared<boost::signals2::connection>();
    FrameTickSignal::slot_type slot([this, link] { OnTick(*link); });
    *link = ConnectFrameTickLate(slot.track_foreign(std::weak_ptr<int>(m_token)));
}

void UpdaterUI::OnTick(boost::signals2::connection& self)
{
    int event = 0;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_events.empty()) {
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
    ++m_handling;
    work();
    --m_handling;
    if (m_ending && m_handling == 0)
        Destroy();  // nothing of this object is touched after it
}

std::shared_ptr<ProgressRecord> UpdaterUI::Record()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_record;
}

int UpdaterUI::OnDownload(const DownloadTaskInfo& info)
{
    if (!m_download.Report(info))
        return 1;
    std::wstring text;
    if (m_download.GetFailure(text) != UpdateProgress::NONE)
        return -1;
    if (const std::shared_ptr<ProgressRecord> record = Record())
        record->SetProgress(m_progressText, m_download.GetPercent());
    if (m_cancel)
        return -1;
    return m_pause ? 0 : 1;
}
