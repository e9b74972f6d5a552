// Whole-file load and save of a ByteArray.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "core/AtomicFileSave.h"
#include "core/ByteArray.h"
#include "core/Dir.h"
#include "core/FileDescriptor.h"
#include "core/FileName.h"
#include "core/LocalPath.h"

namespace {

// Reads exactly size bytes; false on an error or when the file ends first.
bool ReadFully(int fd, unsigned char* data, size_t size)
{
    while (size > 0) {
        const ssize_t got = read(fd, data, size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        data += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

}  // namespace

int ByteArray::LoadFromFile(const std::wstring& path)
{
    // Non-blocking, so a pipe or a device in place of a file cannot hang the open.
    FileDescriptor file(
        open(LocalPath::FromWide(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat info
    {
    };
    if (file.Get() < 0 || fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_size > INT_MAX)
        return -1;
    if (info.st_size == 0) {
        Deallocate();
        return 0;
    }
    const int length = static_cast<int>(info.st_size);
    Allocate(length);
    if (!ReadFully(file.Get(), m_storage.get(), static_cast<size_t>(length))) {
        // A short read must not pass the rest of the block off as data.
        Deallocate();
        return 0;
    }
    return length;
}

int ByteArray::SaveToFile(const std::wstring& path) const
{
    if (!Dir::CreatePath(FileName(path).GetPath()))
        return -1;
    AtomicFileSave save(path);
    if (!save.Begin())
        return -1;
    if (!save.WriteTemp(Addr(), static_cast<size_t>(m_size)))
        return -2;
    return save.Commit() ? m_size : -2;
}
