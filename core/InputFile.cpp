/*
 * Opens a path in the constructor and records the outcome as a status, which the caller checks
 * before reading. The type is tested twice, by name before the open and on the descriptor after
 * it, because the name can change hands in between. Until m_fd takes over at the end, the local
 * FileDescriptor closes the file on every early return.
 */
#include "core/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/FileDescriptor.h"

InputFile::InputFile(const std::string& localPath)
{
    struct stat info;
    if (localPath.empty()) {
        m_status = NO_FILE;
        return;
    }
    // Looked at before the open, so that a device is not even opened.
    if (::stat(localPath.c_str(), &info) != 0) {
        SetError(errno);
        return;
    }
    if (!S_ISREG(info.st_mode)) {
        SetNotAFile(info.st_mode);
        return;
    }
    // The name may stand for a pipe by now: an open that does not wait, and a second look at
    // what was opened.
    FileDescriptor file(::open(localPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0) {
        SetError(errno);
        return;
    }
    if (::fstat(file.Get(), &info) != 0) {
        SetError(errno);
        return;
    }
    if (!S_ISREG(info.st_mode)) {
        SetNotAFile(info.st_mode);
        return;
    }
    const int flags = ::fcntl(file.Get(), F_GETFL);
    // O_NONBLOCK was wanted for the open alone; the reads, and a stream made from this descriptor,
    // get an ordinary blocking one.
    if (flags < 0 || ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        SetError(errno);
        return;
    }
    m_size = static_cast<long long>(info.st_size);
    // Release keeps the local owner from closing the descriptor that this object now holds.
    m_fd = file.Release();
    m_status = OPENED;
}

void InputFile::SetNotAFile(unsigned mode)
{
    m_status = NOT_A_FILE;
    if (S_ISDIR(mode))
        m_kind = FOLDER;
    else if (S_ISFIFO(mode))
        m_kind = PIPE;
    else if (S_ISSOCK(mode))
        m_kind = SOCKET;
    else
        m_kind = DEVICE;
}

void InputFile::SetError(int error)
{
    // ENOTDIR means that a part of the path before the last is no folder, so nothing of that name
    // can exist.
    if (error == ENOENT || error == ENOTDIR) {
        m_status = NO_FILE;
    } else if (error == EACCES || error == EPERM) {
        m_status = NO_PERMISSION;
    } else {
        m_status = CANNOT_OPEN;
        m_error = error;
    }
}

InputFile::~InputFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

long long InputFile::Read(void* buffer, size_t size)
{
    return m_fd < 0 ? -1 : ReadAll(m_fd, buffer, size);
}

std::FILE* InputFile::ReleaseStream()
{
    if (m_fd < 0)
        return nullptr;
    // On success the stream owns the descriptor. A failed fdopen leaves it open, so it is closed
    // here; either way m_fd is cleared, and the destructor does not close it again.
    std::FILE* stream = ::fdopen(m_fd, "rb");
    if (!stream)
        ::close(m_fd);
    m_fd = -1;
    return stream;
}
