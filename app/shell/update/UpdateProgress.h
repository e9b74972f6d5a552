#pragma once

#include <cstdint>
#include <mutex>
#include <string>

struct DownloadTaskInfo;

// What the update download has done so far, shared between the update library's thread, which
// reports each state of a file into it, and the GUI thread, which starts a run and shows the
// percent. The percent counts whole files done plus the part of the current one, over all
// files; it stays 0 without files, never falls within a run and never passes 100. A failure
// keeps its kind and text for the GUI thread to show. Any thread.
class UpdateProgress
{
public:
    enum Failure
    {
        NONE = 0,
        SAVING = 1,  // a file could not be written
        OTHER = 2    // any other failure, with the library's text
    };

    // A fresh run over that many files.
    void Start(int fileCount);
    // Takes one report of the download; true when it is a state that counts (size, bytes, file
    // done, failure), false for any other.
    bool Report(const DownloadTaskInfo& info);
    double GetPercent() const;
    Failure GetFailure(std::wstring& text) const;

private:
    double Compute() const;

    mutable std::mutex m_mutex;
    int m_count = 0;
    int m_done = 0;
    std::int64_t m_size = 0;
    std::int64_t m_received = 0;
    double m_percent = 0;
    Failure m_failure = NONE;
    std::wstring m_text;
};
