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

// Writes all the bytes, going on after short writes and interruptions: at the offset when one is
// given (the file position stays where it was), else at the current position. False on an error
// or a write that makes no progress (a full disk).
inline bool WriteAll(int fd, const void* data, size_t size, long long offset = -1)
{
    const char* bytes = static_cast<const char*>(data);
    size_t done = 0;
    while (done < size) {
        const ssize_t n =
            offset < 0 ? ::write(fd, bytes + done, size - done)
                       : ::pwrite(fd, bytes + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Reads until the buffer is full or the file ends, going on after short reads and interruptions:
// from the offset when one is given (the file position stays where it was), else from the
// current position. The bytes read, fewer only at the end of the file; -1 on an error.
inline long long ReadAll(int fd, void* buffer, size_t size, long long offset = -1)
{
    char* bytes = static_cast<char*>(buffer);
    size_t done = 0;
    while (done < size) {
        const ssize_t got =
            offset < 0 ? ::read(fd, bytes + done, size - done)
                       : ::pread(fd, bytes + done, size - done, static_cast<off_t>(offset + done));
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

inline bool WriteAll(int fd, const std::string& bytes)
{
    return WriteAll(fd, bytes.data(), bytes.size());
}
