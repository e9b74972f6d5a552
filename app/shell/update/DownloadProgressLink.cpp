/*
 * Feeds each download report into the shared progress and, while a dialog is open, into that
 * dialog's record, and turns the user's clicks into the answer to a later report. The reporting
 * thread touches only the two atomics, the progress and the record pointer, which is copied under
 * the mutex. The dialog pointer and its signal connection stay with the GUI thread.
 */
#include "app/shell/update/DownloadProgressLink.h"

#include "app/shell/update/ProgressDlg.h"
#include "app/shell/update/ProgressRecord.h"

DownloadProgressLink::DownloadProgressLink(std::wstring text) : m_text(std::move(text)) {}

DownloadProgressLink::~DownloadProgressLink() = default;

void DownloadProgressLink::Start(int fileCount)
{
    m_download.Start(fileCount);
    m_cancel = false;
    m_pause = false;
}

int DownloadProgressLink::Report(const DownloadTaskInfo& info)
{
    if (!m_download.Report(info))
        return 1;
    std::wstring text;
    if (m_download.GetFailure(text) != UpdateProgress::NONE)
        return -1;
    // The local shared pointer keeps the record alive even if the GUI thread closes the dialog
    // during the call.
    if (const std::shared_ptr<ProgressRecord> record = Record())
        record->SetProgress(m_text, m_download.GetPercent());
    // Tested before the pause, so a cancel also ends a paused download.
    if (m_cancel)
        return -1;
    return m_pause ? 0 : 1;
}

UpdateProgress::Failure DownloadProgressLink::GetFailure(std::wstring& text) const
{
    return m_download.GetFailure(text);
}

void DownloadProgressLink::OpenDialog(QWidget* parent)
{
    CloseDialog();
    m_dialog = ProgressDlg::Open(parent);
    if (!m_dialog)
        return;
    m_dialogAction = m_dialog->GetActionSignal().connect([this](int action) {
        if (action == ProgressDlg::ACTION_PAUSE || action == ProgressDlg::ACTION_RESUME)
            m_pause = action == ProgressDlg::ACTION_PAUSE;
        else if (action == ProgressDlg::ACTION_CANCEL)
            m_cancel = true;
    });
    // Filled and refreshed by hand, so the text shows at once and not only at the first timer
    // tick.
    m_dialog->SetProgress(m_text, m_download.GetPercent());
    m_dialog->Refresh();
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_record = m_dialog->GetRecord();
}

void DownloadProgressLink::HideDialog()
{
    if (m_dialog)
        m_dialog->hide();
}

void DownloadProgressLink::CloseDialog()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_record.reset();
    }
    m_dialogAction.disconnect();
    if (m_dialog)
        m_dialog->Finish();
    m_dialog = nullptr;
}

ProgressDlg* DownloadProgressLink::GetDialog() const
{
    return m_dialog.data();
}

std::shared_ptr<ProgressRecord> DownloadProgressLink::Record()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_record;
}
