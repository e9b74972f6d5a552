#include "external/tinyxmlhelper/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "core/FileDescriptor.h"

namespace FileBytes {

namespace {

bool WriteInPlace(const std::string& path, const std::string& bytes)
{
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    return file.Get() >= 0 && WriteAll(file.Get(), bytes) && file.Close();
}

// Creates a new file beside the target that no one else uses; -1 on failure.
int CreateTemporary(const std::string& path, std::string& temporaryPath)
{
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath =
            path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
        const int fd = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool WriteTemporaryAndRename(const std::string& path, const std::string& bytes,
                             const struct stat* existing)
{
    std::string temporaryPath;
    FileDescriptor file(CreateTemporary(path, temporaryPath));
    if (file.Get() < 0)
        return false;
    bool ok = !existing || ::fchmod(file.Get(), existing->st_mode & 07777) == 0;
    ok = ok && WriteAll(file.Get(), bytes) && ::fsync(file.Get()) == 0;
    ok = file.Close() && ok;
    ok = ok && ::rename(temporaryPath.c_str(), path.c_str()) == 0;
    if (!ok)
        ::unlink(temporaryPath.c_str());
    return ok;
}

}  // namespace

bool ReadRegularFile(const std::string& path, std::string& bytes)
{
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status;
    if (file.Get() < 0 || ::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    std::string content;
    content.reserve(static_cast<size_t>(status.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(file.Get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        content.append(buffer, static_cast<size_t>(n));
    }
    bytes.swap(content);
    return true;
}

bool WriteReplacing(const std::string& path, const std::string& bytes)
{
    struct stat status;
    if (::stat(path.c_str(), &status) != 0)
        return WriteTemporaryAndRename(path, bytes, nullptr);
    if (S_ISREG(status.st_mode))
        return WriteTemporaryAndRename(path, bytes, &status);
    if (S_ISDIR(status.st_mode))
        return false;
    return WriteInPlace(path, bytes);
}

}  // namespace FileBytes
