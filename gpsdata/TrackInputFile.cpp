#include "gpsdata/TrackInputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/FileDescriptor.h"
#include "core/String.h"

TrackInputFile::TrackInputFile(const std::wstring& path)
{
    const std::string local = String::WideToUtf8(path);
    struct stat info;
    // Looked at before the open, so that a device is not even opened; then the open does not
    // wait, and what was opened is looked at again, since the name may stand for a pipe by now.
    if (local.empty() || ::stat(local.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return;
    FileDescriptor file(::open(local.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0 || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode))
        return;
    const int flags = ::fcntl(file.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        return;
    m_size = static_cast<long long>(info.st_size);
    m_fd = file.Release();
}

TrackInputFile::~TrackInputFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

long long TrackInputFile::Read(void* buffer, size_t size)
{
    if (m_fd < 0)
        return -1;
    char* bytes = static_cast<char*>(buffer);
    size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(m_fd, bytes + done, size - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += static_cast<size_t>(got);
    }
    return static_cast<long long>(done);
}
