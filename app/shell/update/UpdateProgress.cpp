/*
 * Turns the library's stream of file states into one percent for the whole run and remembers a
 * failure until the next Start. Every public method takes the mutex; Compute does not and relies
 * on its caller, Report, holding it.
 */
#include "app/shell/update/UpdateProgress.h"

#include <algorithm>

#include "download/DownloadTaskInfo.h"
#include "update/Updater.h"

void UpdateProgress::Start(int fileCount)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_count = std::max(0, fileCount);
    m_done = 0;
    m_size = 0;
    m_received = 0;
    m_percent = 0;
    m_failure = NONE;
    m_text.clear();
}

bool UpdateProgress::Report(const DownloadTaskInfo& info)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    switch (info.state) {
        // The failure cases return at once, so the percent stays where the download stopped.
        case DownloadTaskInfo::SaveFailed:
            m_failure = SAVING;
            return true;
        case Updater::DownloadError:
            m_failure = OTHER;
            m_text = info.message;
            return true;
        case DownloadTaskInfo::Connected:
            m_size = info.total;
            m_received = 0;
            break;
        case DownloadTaskInfo::Finished:
            ++m_done;
            // The file now counts as done; keeping its bytes would count it a second time as the
            // current part.
            m_received = 0;
            break;
        case DownloadTaskInfo::Receiving:
            m_received = info.received;
            break;
        default:
            return false;
    }
    // A file that starts over, or a size that was wrong, must not move the bar back.
    m_percent = std::max(m_percent, Compute());
    return true;
}

double UpdateProgress::Compute() const
{
    if (m_count <= 0)
        return 0;
    double part = 0;
    if (m_size > 0)
        part = std::min(1.0, std::max(0.0, static_cast<double>(m_received) / m_size));
    // With 4 files, 1 done and 50 of 200 bytes received, this is (1 + 0.25) / 4 * 100 = 31.25.
    // Surplus finished reports are cut to the file count.
    return std::min(100.0, (std::min(m_done, m_count) + part) / m_count * 100.0);
}

double UpdateProgress::GetPercent() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_percent;
}

UpdateProgress::Failure UpdateProgress::GetFailure(std::wstring& text) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    text = m_text;
    return m_failure;
}
