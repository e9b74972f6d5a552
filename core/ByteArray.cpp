#include "core/ByteArray.h"

#include <algorithm>
#include <cstring>

ByteArray::ByteArray(int size)
{
    Allocate(size);
}

ByteArray::ByteArray(const void* data, int size)
    : m_storage(static_cast<unsigned char*>(const_cast<void*>(data))),
      m_size(data ? std::max(size, 0) : 0)
{}

unsigned char* ByteArray::Allocate(int n)
{
    if (n <= 0) {
        Deallocate();
        return nullptr;
    }
    m_storage.reset(new unsigned char[static_cast<size_t>(n)]);
    m_size = n;
    return m_storage.get();
}

void ByteArray::Deallocate()
{
    m_storage.reset();
    m_size = 0;
}

void ByteArray::Truncate(int n)
{
    if (n < m_size)
        m_size = std::max(n, 0);
}

void ByteArray::ZeroMem(int n)
{
    if (n < 0 || n > m_size)
        n = m_size;
    if (n > 0)
        std::memset(m_storage.get(), 0, static_cast<size_t>(n));
}
