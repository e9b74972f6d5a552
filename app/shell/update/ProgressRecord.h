#pragma once

#include <mutex>
#include <string>

// What a progress dialog shows, shared between the threads that report progress and the
// dialog, which copies it to its controls on a timer. Reporters keep it through a shared
// pointer, so it outlives the dialog; once closing, reports are ignored. Any thread.
class ProgressRecord
{
public:
    // Stores both, unless closing; percent is 0 to 100.
    void SetProgress(const std::wstring& text, double percent);
    // True once, for the first call: the caller reports the close.
    bool SetClosing();
    bool IsClosing() const;

    struct Snapshot
    {
        std::wstring text;
        double percent = 0.0;
        // Counts the stored reports, so that a reader sees whether anything came.
        unsigned serial = 0;
    };
    Snapshot Get() const;

private:
    mutable std::mutex m_mutex;
    Snapshot m_state;
    bool m_closing = false;
};
