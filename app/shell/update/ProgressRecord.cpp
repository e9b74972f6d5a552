/*
 * Holds the latest report under one mutex, so a reader gets text, percent and serial of the same
 * report.
 */
#include "app/shell/update/ProgressRecord.h"

void ProgressRecord::SetProgress(const std::wstring& text, double percent)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_closing)
        return;
    m_state.text = text;
    m_state.percent = percent;
    ++m_state.serial;
}

bool ProgressRecord::SetClosing()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Test and set share one lock, so of several closing callers exactly one gets true.
    const bool first = !m_closing;
    m_closing = true;
    return first;
}

bool ProgressRecord::IsClosing() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_closing;
}

ProgressRecord::Snapshot ProgressRecord::Get() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_state;
}
