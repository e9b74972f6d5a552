#pragma once

#include <unistd.h>

#include <cerrno>
#include <string>

// Owns a POSIX file descriptor and closes it when it goes out of scope.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return m_fd; }
    // Gives the descriptor up without closing it.
    int Release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    // Closes now, so that a failing close (a late write error) is seen.
    bool Close() { return ::close(Release()) == 0; }

private:
    int m_fd;
};

// Writes all the bytes, going on after short writes and interruptions; false on an error or a
// write that makes no progress (a full disk).
inline bool WriteAll(int fd, const void* data, size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

inline bool WriteAll(int fd, const std::string& bytes)
{
    return WriteAll(fd, bytes.data(), bytes.size());
}
