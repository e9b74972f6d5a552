/*
 * Keeps the shared storage and the logical size in step and moves whole files in and out of the
 * block. Allocate and Deallocate set both together, while Truncate lowers the size alone. Loading
 * reads into a fresh block; saving runs AtomicFileSave through Begin, WriteTemp and Commit, in
 * that order.
 */
#include "core/ByteArray.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "core/AtomicFileSave.h"
#include "core/Dir.h"
#include "core/FileName.h"
#include "core/InputFile.h"
#include "core/LocalPath.h"

ByteArray::ByteArray(int size)
{
    Allocate(size);
}

// Null data forces the size to 0, so a size never stands without storage.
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

// ---- whole-file load and save ----

int ByteArray::LoadFromFile(const std::wstring& path)
{
    InputFile file(LocalPath::FromWide(path));
    // Checking the size before Allocate keeps the cast to int in range and leaves the array
    // unchanged on refusal.
    if (!file.IsOpen() || file.GetSize() > INT_MAX)
        return -1;
    if (file.GetSize() == 0) {
        Deallocate();
        return 0;
    }
    const int length = static_cast<int>(file.GetSize());
    Allocate(length);
    if (file.Read(m_storage.get(), static_cast<size_t>(length)) != length) {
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
    // On either -2 return the destructor of save removes the temporary file.
    if (!save.WriteTemp(Addr(), static_cast<size_t>(m_size)))
        return -2;
    return save.Commit() ? m_size : -2;
}
