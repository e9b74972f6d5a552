#include "core/AtomicFileSave.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "core/FileDescriptor.h"
#include "core/FileName.h"
#include "core/LocalPath.h"
#include "core/String.h"

namespace {

std::string Local(const std::wstring& path)
{
    return LocalPath::FromWide(path);
}

std::wstring FolderOf(const std::wstring& path)
{
    const size_t slash = path.rfind(L'/');
    if (slash == std::wstring::npos)
        return L".";
    return slash == 0 ? L"/" : path.substr(0, slash);
}

std::wstring ErrorMessage(int error)
{
    return String::Utf8ToWide(std::error_code(error, std::generic_category()).message());
}

// Creates a new file that no other save can be using; returns its descriptor or -1.
int CreateUniqueFile(const std::wstring& base, std::wstring& path, int& error)
{
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = base + std::to_wstring(::getpid()) + L"-" + std::to_wstring(counter++) + L".tmp";
        const int fd = ::open(Local(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            error = errno;
            return fd;
        }
    }
    error = EEXIST;
    return -1;
}

// The process id in the name of a temporary file of a save: prefix, then "PID-N.tmp"; 0 for
// any other name.
pid_t SaverOf(const std::string& name, const std::string& prefix)
{
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        !std::isdigit(static_cast<unsigned char>(name[prefix.size()])))
        return 0;
    unsigned long pid = 0;
    unsigned long number = 0;
    int end = 0;
    const char* rest = name.c_str() + prefix.size();
    if (std::sscanf(rest, "%9lu-%lu.tmp%n", &pid, &number, &end) != 2 ||
        static_cast<size_t>(end) != std::strlen(rest))
        return 0;
    return static_cast<pid_t>(pid);
}

bool IsRunning(pid_t pid)
{
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

// Removes the temporary files that saves of the same file left behind when their process died
// while writing. Files of running processes, this one included, may still be written.
void RemoveDeadSaves(const std::string& folder, const std::string& prefix)
{
    DIR* listing = ::opendir(folder.c_str());
    if (!listing)
        return;
    const pid_t self = ::getpid();
    while (const dirent* entry = ::readdir(listing)) {
        const pid_t saver = SaverOf(entry->d_name, prefix);
        if (saver <= 0 || saver == self || IsRunning(saver))
            continue;
        const std::string path = folder + "/" + entry->d_name;
        struct stat info;
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            ::unlink(path.c_str());
    }
    ::closedir(listing);
}

bool SyncFile(const std::string& path, int& error)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        error = errno;
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        error = errno;
        return false;
    }
    return true;
}

}  // namespace

AtomicFileSave::AtomicFileSave(const std::wstring& target) : m_target(target) {}

AtomicFileSave::~AtomicFileSave()
{
    if (!m_committed && !m_tempPath.empty())
        ::unlink(Local(m_tempPath).c_str());
}

bool AtomicFileSave::SetError(const std::wstring& what, int error)
{
    m_errorText = what;
    if (error != 0)
        m_errorText += L": " + ErrorMessage(error);
    m_errorText += L".";
    return false;
}

bool AtomicFileSave::FollowLink()
{
    m_file = m_target;
    struct stat info;
    if (::lstat(Local(m_target).c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return true;
    // Renaming over the link would put a plain file in its place; the file it leads to is
    // replaced instead.
    char* resolved = ::realpath(Local(m_target).c_str(), nullptr);
    if (!resolved)
        return SetError(L"The link \"" + m_target + L"\" leads to no file", errno);
    m_file = LocalPath::ToWide(resolved);
    std::free(resolved);
    return true;
}

bool AtomicFileSave::CheckTarget()
{
    struct stat info;
    if (m_target.empty() || FileName(m_target).GetFileName().empty())
        return SetError(L"No file name was given", 0);
    if (!FollowLink())
        return false;
    const std::wstring folder = FolderOf(m_file);
    if (::stat(Local(folder).c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return SetError(L"The folder \"" + folder + L"\" does not exist", 0);
    if (::stat(Local(m_file).c_str(), &info) != 0)
        return true;  // a new file
    if (!S_ISREG(info.st_mode))
        return SetError(L"\"" + m_target + L"\" is not a file", 0);
    // Root may write anything, so the mode bits decide what counts as read-only too.
    if ((info.st_mode & 0222) == 0 || ::access(Local(m_file).c_str(), W_OK) != 0)
        return SetError(L"The file \"" + m_target + L"\" is read-only", 0);
    m_mode = info.st_mode & 07777;
    return true;
}

bool AtomicFileSave::Begin()
{
    m_errorText.clear();
    if (!CheckTarget())
        return false;
    const std::wstring folder = FolderOf(m_file);
    const std::wstring prefix = L"." + FileName(m_file).GetFileName() + L".saving-";
    const std::wstring base = (folder == L"/" ? L"" : folder) + L"/" + prefix;
    RemoveDeadSaves(Local(folder), Local(prefix));
    int error = 0;
    const int fd = CreateUniqueFile(base, m_tempPath, error);
    if (fd < 0) {
        m_tempPath.clear();
        return SetError(L"Cannot create a file in the folder \"" + folder + L"\"", error);
    }
    // An existing file keeps its permissions; a new one gets the usual 0666 less umask.
    if (m_mode != 0)
        ::fchmod(fd, m_mode);
    ::close(fd);
    return true;
}

bool AtomicFileSave::WriteTemp(const void* data, size_t size)
{
    FileDescriptor file(::open(Local(m_tempPath).c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    if (file.Get() < 0 || !WriteAll(file.Get(), data, size) || !file.Close()) {
        Fail(L"write error");
        return false;
    }
    return true;
}

void AtomicFileSave::Fail(const std::wstring& text)
{
    m_errorText = text;
}

bool AtomicFileSave::Commit()
{
    if (m_tempPath.empty() || !m_errorText.empty())
        return false;
    int error = 0;
    if (!SyncFile(Local(m_tempPath), error))
        return SetError(L"Cannot write \"" + m_target + L"\"", error);
    if (::rename(Local(m_tempPath).c_str(), Local(m_file).c_str()) != 0)
        return SetError(L"Cannot replace \"" + m_target + L"\"", errno);
    m_committed = true;
    // The rename itself is durable only once the folder is synced; a failure here no longer
    // endangers the data.
    const int dir = ::open(Local(FolderOf(m_file)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}
