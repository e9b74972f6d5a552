/*
 * Collects bytes in one block that doubles when full. Append checks the limit, lets Reserve make
 * room and only then copies, so a refusal leaves the contents intact.
 */
#include "download/DownloadBuffer.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

const std::int64_t kFirstBlock = 16 * 1024;

}  // namespace

bool DownloadBuffer::Append(const unsigned char* bytes, std::size_t count)
{
    if (count == 0)
        return true;
    // Comparing with the room left avoids adding count to the size first, which could overflow.
    if (static_cast<std::uint64_t>(count) > static_cast<std::uint64_t>(kMaxSize - m_size))
        return false;
    if (!Reserve(m_size + static_cast<std::int64_t>(count)))
        return false;
    std::memcpy(m_block.get() + m_size, bytes, count);
    m_size += static_cast<std::int64_t>(count);
    return true;
}

bool DownloadBuffer::Reserve(std::int64_t needed)
{
    if (needed <= m_capacity)
        return true;
    std::int64_t capacity = std::max(kFirstBlock, m_capacity);
    // For 40000 bytes the capacity goes 16384, 32768, 65536. The loop ends because Append has
    // already held needed to kMaxSize.
    while (capacity < needed)
        capacity = std::min(capacity * 2, kMaxSize);
    unsigned char* block = new (std::nothrow) unsigned char[static_cast<std::size_t>(capacity)];
    if (!block)
        return false;
    if (m_size > 0)
        std::memcpy(block, m_block.get(), static_cast<std::size_t>(m_size));
    m_block.reset(block);
    m_capacity = capacity;
    return true;
}

unsigned char* DownloadBuffer::Release()
{
    // Zeroed along with the hand-over, so that a later Append allocates a new block.
    m_size = 0;
    m_capacity = 0;
    return m_block.release();
}
