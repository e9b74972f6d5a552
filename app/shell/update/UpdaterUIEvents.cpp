// The service's handlers of the update events, run by the frame tick on the GUI thread.
#include <QMainWindow>
#include <QMetaObject>

#include "app/shell/shared/ShellIds.h"
#include "app/shell/update/ProgressDlg.h"
#include "app/shell/update/ProgressRecord.h"
#include "app/shell/update/UpdateNotifyDlg.h"
#include "app/shell/update/UpdateSchedule.h"
#include "app/shell/update/UpdaterUI.h"
#include "baseui/AppMessageBox.h"
#include "baseui/MfcHelper.h"
#include "baseui/ResourceTable.h"

namespace {

// The box is modal, so the calling handler stays open until it is answered. A non-empty detail
// goes on its own line below the resource text.
void ShowBox(unsigned id, unsigned style, const std::wstring& detail = std::wstring())
{
    std::wstring text = ResourceTable::LoadString(id);
    if (!detail.empty())
        text += L"\n" + detail;
    AppMessageBox::Show(text, style);
}

}  // namespace

void UpdaterUI::Handle(int event)
{
    switch (event) {
        case Updater::CheckFinished:
            OnCheckFinished();
            break;
        case Updater::CheckFailed:
            OnCheckFailed();
            break;
        case Updater::DownloadFinished:
            OnDownloadFinished();
            break;
        case Updater::DownloadFailed:
            OnDownloadFailed();
            break;
        case DownloadStarted:
            OnDownloadStarted();
            break;
        default:
            break;
    }
}

void UpdaterUI::OnCheckFinished()
{
    // The flag belongs to this one check. Clearing it before any return or dialog lets the next
    // automatic check find it false and stay quiet when there is no update.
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
    const int answer = dialog.DoModal();
    // The exit stage may have run while the dialog was open. Without this test, an answer of 1
    // would start a download in a service that is about to end.
    if (m_ending)
        return;
    // An answer other than these two neither downloads nor records the check time.
    if (answer == 1)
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
    // The link is set up with the file count before the download starts, because reports can
    // arrive from the library's thread as soon as AsyncDownloadUpdates is called.
    m_download.Start(m_updater->GetUpdateFilesCount());
    // A cancel left over from an earlier download would make OnDownloadFailed pass over a failure
    // of this one without a message.
    m_cancel = false;
    m_pause = false;
    // Sent ahead of the download call, so that the dialog's opening is queued before a finish or
    // failure of the same download.
    OnEvent(DownloadStarted);
    m_updater->AsyncDownloadUpdates();
}

void UpdaterUI::OnDownloadStarted()
{
    // Drops a dialog left from an earlier download, along with its record and signal connection,
    // before m_progress is overwritten.
    CloseProgress();
    m_progress = ProgressDlg::Open(MfcHelper::GetMainWindow());
    // Without a dialog the download simply goes on; the later handlers test m_progress for null.
    if (!m_progress)
        return;
    // Action 1 sets m_pause, action 2 clears it, and a cancel only raises m_cancel. The lambda
    // captures this, so the connection is kept for CloseProgress to cut.
    m_progressAction = m_progress->GetActionSignal().connect([this](int action) {
        if (action == 1 || action == 2)
            m_pause = action == 1;
        else if (action == ProgressDlg::ACTION_CANCEL)
            m_cancel = true;
    });
    // The download may have advanced since StartDownload, so the dialog opens at the link's
    // current percentage.
    m_progress->SetProgress(m_progressText, m_download.GetPercent());
    m_progress->Refresh();
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_record = m_progress->GetRecord();
}

void UpdaterUI::OnDownloadFinished()
{
    // Hidden but not yet closed, so that the progress dialog does not stand beside the restart
    // question or the error box; CloseProgress finishes it after the answer.
    if (m_progress)
        m_progress->hide();
    if (m_updater->CopyUpdateInfo())
        AskRestart();
    else
        ShowBox(ShellId::UPDATE_NOT_STORED, AppMessageBox::Ok | AppMessageBox::IconError);
    CloseProgress();
}

void UpdaterUI::OnDownloadFailed()
{
    CloseProgress();
    std::wstring text;
    // GetFailure returns the kind of failure and fills in the text, which is shown only for OTHER.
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
            if (!m_cancel)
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
    // Everything except Yes postpones, including Escape, which a yes/no box answers with No.
    m_postponed = answer != AppMessageBox::IdYes;
    if (m_postponed)
        return;
    // Closing as the user would: the unsaved-files question comes first, and the exit
    // handler installs.
    if (QWidget* window = MfcHelper::GetMainWindow())
        QMetaObject::invokeMethod(window, "close", Qt::QueuedConnection);
}

// Works with no dialog open too. The record is dropped under the mutex, which is released before
// Finish runs; the signal is cut first, so that finishing the dialog cannot change m_pause or
// m_cancel.
void UpdaterUI::CloseProgress()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_record.reset();
    }
    m_progressAction.disconnect();
    if (m_progress)
        m_progress->Finish();
    m_progress = nullptr;
}
