#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// A file opened for reading by a loader. Only a regular file is opened, and the open never
// waits: a pipe, a device or a folder under the name, even one put there after an earlier
// check, gives its status at once instead of an open or a read that blocks for ever.
class InputFile
{
public:
    enum Status
    {
        OPENED,
        NO_FILE,        // nothing of that name
        NOT_A_FILE,     // a folder, pipe, device or socket: GetKind says which
        NO_PERMISSION,  // the user may not read it
        CANNOT_OPEN,    // another error of the system: GetError says which
    };

    // What stands under the name.
    enum Kind
    {
        REGULAR_FILE,
        FOLDER,
        PIPE,
        DEVICE,
        SOCKET
    };

    // By the bytes the file system knows the path by (see LocalPath).
    explicit InputFile(const std::string& localPath);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    Status GetStatus() const { return m_status; }
    Kind GetKind() const { return m_kind; }
    // The system's error number (errno) of CANNOT_OPEN; 0 otherwise.
    int GetError() const { return m_error; }
    bool IsOpen() const { return m_status == OPENED; }
    // The size when it was opened.
    long long GetSize() const { return m_size; }

    // The next size bytes, fewer only where the file ends: how many were read, -1 on an error
    // (or when the file is not open).
    long long Read(void* buffer, size_t size);

    // Hands the file over as a stream for reading, which the caller closes; null when it is not
    // open. The file is no longer this object's.
    std::FILE* ReleaseStream();

private:
    void SetNotAFile(unsigned mode);
    void SetError(int error);

    int m_fd = -1;
    Status m_status = CANNOT_OPEN;
    Kind m_kind = REGULAR_FILE;
    int m_error = 0;
    long long m_size = 0;
};
