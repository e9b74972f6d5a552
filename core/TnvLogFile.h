#pragma once

#include <mutex>
#include <string>

#include "core/MonotonicClock.h"

// A diagnostic log: one file per log object, named after the moment the object was made,
// created only by the first write, each line stamped with the seconds since the process
// started. Text is written as UTF-8; numbers are locale-free. Several threads may write to one
// log: each line is written in one piece.
//
// The file is opened for appending, never truncated: a log written again after Close, or a
// second log made within the same second, adds to the file instead of wiping it.
class TnvLogFile
{
public:
    // The path is folder + baseName + "_YYYYMMDD_HHMMSS" + extension. A relative or empty
    // folder lies in the user's writable data folder; a null or empty extension is ".txt" and
    // one without a dot gets one. Nothing is created yet.
    TnvLogFile(const wchar_t* folder, const wchar_t* baseName, const wchar_t* extension,
               boost::shared_ptr<const MonotonicClock> clock = MonotonicClock::System());
    ~TnvLogFile();

    TnvLogFile(const TnvLogFile&) = delete;
    TnvLogFile& operator=(const TnvLogFile&) = delete;

    // One line: "%09.2f " seconds since the process started, the text, CR LF. False for a null
    // text or when the line cannot be written.
    bool WriteLine(const wchar_t* text);
    bool WriteLineA(const char* utf8Text);
    // Raw bytes, creating the file first when needed. False for null data, a length of 0 or
    // less, a file that cannot be created, or a write error; the log stays usable.
    bool Write(const void* data, int length);
    // Closes the file, first writing the line "Log file is closed" when asked and a file is
    // open. A later write opens the file again and appends.
    void Close(bool writeClosingLine);

    const std::wstring& GetPath() const { return m_path; }

private:
    bool CreateFileW();
    bool IsValid() const { return m_fd >= 0; }
    bool WriteLocked(const void* data, size_t size);
    std::string StampedLine(const char* text) const;

    std::wstring m_path;
    boost::shared_ptr<const MonotonicClock> m_clock;
    int m_fd = -1;
    std::mutex m_mutex;
};
