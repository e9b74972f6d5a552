#pragma once

#include <cstddef>
#include <string>

// A track file opened for reading by the GPS data library's readers. Only a regular file is
// opened, and the open never waits: a folder, pipe or device under the name gives its status at
// once instead of a read that blocks for ever. Sizes are 64-bit.
class TrackInputFile
{
public:
    explicit TrackInputFile(const std::wstring& path);
    ~TrackInputFile();
    TrackInputFile(const TrackInputFile&) = delete;
    TrackInputFile& operator=(const TrackInputFile&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    // The size when it was opened.
    long long GetSize() const { return m_size; }
    // The next size bytes, fewer only where the file ends: how many were read, -1 on an error
    // (or when the file is not open).
    long long Read(void* buffer, size_t size);

private:
    int m_fd = -1;
    long long m_size = 0;
};
