#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// The body of one download, grown as bytes arrive. The server's declared length is never used
// to size it: a lying or huge declaration costs nothing until the bytes really come. Holds at
// most Capacity bytes (what a byte array can address); Append refuses more, and a failed
// allocation is an answer, not an exception.
class DownloadBuffer
{
public:
    static constexpr std::int64_t kMaxSize = 0x7FFFFFFF;

    // False, leaving the buffer as it was, when the bytes do not fit or memory runs out.
    bool Append(const unsigned char* bytes, std::size_t count);

    std::int64_t Size() const { return m_size; }
    const unsigned char* Data() const { return m_block.get(); }
    // Hands the block over (allocated with new unsigned char[]) and empties the buffer.
    unsigned char* Release();

private:
    bool Reserve(std::int64_t needed);

    std::unique_ptr<unsigned char[]> m_block;
    std::int64_t m_size = 0;
    std::int64_t m_capacity = 0;
};
