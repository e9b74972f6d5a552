#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include <boost/signals2/connection.hpp>

#include <QPointer>

#include "app/shell/update/UpdateProgress.h"

class ProgressDlg;
class ProgressRecord;
class QWidget;
struct DownloadTaskInfo;

// The update download between the library and the user: the library's reports (its thread)
// go into the shared progress (UpdateProgress) and into the record of the progress dialog while
// one is open; the answer to each report carries the dialog's pause and the user's cancel back.
// The dialog is opened, hidden and closed on the GUI thread; it deletes itself when the user
// cancels, and the link keeps only a QPointer to it. Any thread for Report, GUI thread else.
class DownloadProgressLink
{
public:
    // text is what the dialog says while files come.
    explicit DownloadProgressLink(std::wstring text);
    ~DownloadProgressLink();
    DownloadProgressLink(const DownloadProgressLink&) = delete;
    DownloadProgressLink& operator=(const DownloadProgressLink&) = delete;

    // A fresh run over that many files, neither paused nor cancelled.
    void Start(int fileCount);
    // The library's report: 1 to go on, 0 to pause, -1 to stop (after a failure or a cancel).
    int Report(const DownloadTaskInfo& info);
    // Stops the download at its next report.
    void Cancel() { m_cancel = true; }
    bool IsCancelled() const { return m_cancel; }
    UpdateProgress::Failure GetFailure(std::wstring& text) const;

    // Opens the progress dialog over parent (closing one still open) at the present percent.
    void OpenDialog(QWidget* parent);
    void HideDialog();
    // Closes the dialog without an action and stops reporting into it.
    void CloseDialog();
    // Null while none is open.
    ProgressDlg* GetDialog() const;

private:
    std::shared_ptr<ProgressRecord> Record();

    const std::wstring m_text;
    UpdateProgress m_download;
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_pause{false};
    // The open dialog's record, under the mutex: the library's thread reports into it.
    std::mutex m_mutex;
    std::shared_ptr<ProgressRecord> m_record;
    QPointer<ProgressDlg> m_dialog;
    boost::signals2::scoped_connection m_dialogAction;
};
