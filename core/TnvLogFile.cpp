/*
 * Fixes a log's path once, in the constructor, and appends stamped UTF-8 lines or raw bytes to
 * that file. Text passes from WriteLine to WriteLineA, which adds the stamp, then to Write, which
 * takes the mutex and calls WriteLocked. The threads share the descriptor m_fd: WriteLocked opens
 * the file while it is negative, and Close makes it negative again.
 */
#include "core/TnvLogFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "core/Dir.h"
#include "core/FileDescriptor.h"
#include "core/FileName.h"
#include "core/LocalPath.h"
#include "core/String.h"
#include "core/Time.h"
#include "core/TimeConv.h"

namespace {

// "_YYYYMMDD_HHMMSS" of the current local time; empty when it has no calendar date.
std::wstring CreationStamp()
{
    TimeConv::TimeComponents c;
    TimeConv::GetComponents(Time::GetCurTime(), c);
    if (c.year < 0)
        return std::wstring();
    char text[32];
    std::snprintf(text, sizeof text, "_%04d%02d%02d_%02d%02d%02d", c.year, c.month, c.day, c.hour,
                  c.minute, c.second);
    return String::Utf8ToWide(text);
}

std::wstring Extension(const wchar_t* extension)
{
    if (!extension || !*extension)
        return L".txt";
    return extension[0] == L'.' ? extension : L"." + std::wstring(extension);
}

}  // namespace

TnvLogFile::TnvLogFile(const wchar_t* folder, const wchar_t* baseName, const wchar_t* extension,
                       boost::shared_ptr<const MonotonicClock> clock)
    : m_clock(std::move(clock))
{
    m_path = Dir::MakeAbsolutePath(folder ? folder : L"", Dir::GetLocalAppDataDir());
    if (baseName)
        m_path += baseName;
    m_path += CreationStamp() + Extension(extension);
}

TnvLogFile::~TnvLogFile()
{
    // Writes no closing line; an owner who wants one calls Close(true) first.
    Close(false);
}

std::string TnvLogFile::StampedLine(const char* text) const
{
    std::string stamp = String::FtoaA(m_clock->Now(), 2);
    // Zeros fill the stamp up to nine characters, behind a minus sign if there is one: 12.34
    // becomes 000012.34 and -1.50 becomes -00001.50.
    if (stamp.size() < 9)
        stamp.insert(stamp[0] == '-' ? 1 : 0, 9 - stamp.size(), '0');
    return stamp + " " + text + "\r\n";
}

bool TnvLogFile::WriteLine(const wchar_t* text)
{
    if (!text)
        return false;
    return WriteLineA(String::WideToUtf8(text).c_str());
}

bool TnvLogFile::WriteLineA(const char* utf8Text)
{
    if (!utf8Text)
        return false;
    // The line is complete, ending included, before the single Write, so another thread's line
    // cannot land inside it.
    std::string line = StampedLine(utf8Text);
    return Write(line.data(), static_cast<int>(line.size()));
}

bool TnvLogFile::Write(const void* data, int length)
{
    if (!data || length <= 0)
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    return WriteLocked(data, static_cast<size_t>(length));
}

// The caller holds m_mutex. It is not recursive, which is why Close calls this method and not
// Write.
bool TnvLogFile::WriteLocked(const void* data, size_t size)
{
    if (!IsValid() && !CreateFileW())
        return false;
    return WriteAll(m_fd, data, size);
}

void TnvLogFile::Close(bool writeClosingLine)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!IsValid())
        return;
    if (writeClosingLine) {
        const std::string line = StampedLine("Log file is closed");
        WriteLocked(line.data(), line.size());
    }
    ::close(m_fd);
    // Makes a second Close return early and a later write open the file again.
    m_fd = -1;
}

bool TnvLogFile::CreateFileW()
{
    FileName name(m_path);
    // O_CREAT makes the file but not its folders, so they come first.
    Dir::CreatePath(name.GetPath());
    m_fd = ::open(LocalPath::FromWide(m_path).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC,
                  0644);
    return m_fd >= 0;
}
