#pragma once

#include <string>

#include <boost/shared_array.hpp>

// A block of raw bytes whose copies share one storage: a write through one copy shows in all.
// The logical size can be lowered without reallocating. Sizes are ints; a negative size is 0.
class ByteArray
{
public:
    ByteArray() = default;
    // A new uninitialised block of size bytes.
    explicit ByteArray(int size);
    // Adopts data, which must come from new unsigned char[]; the last copy deletes it.
    ByteArray(const void* data, int size);

    // True when there is storage and the size is not 0.
    explicit operator bool() const { return m_storage && m_size != 0; }

    // Gives this copy a new block of n bytes (other copies keep the old one); its address.
    unsigned char* Allocate(int n);
    void Deallocate();
    // The storage, or null when the size is 0.
    unsigned char* Addr() const { return m_size != 0 ? m_storage.get() : nullptr; }
    int Size() const { return m_size; }
    // Lowers the size to n when n is smaller; the storage stays.
    void Truncate(int n);
    // Zeroes the first n bytes; n < 0 or n beyond the size zeroes the whole size.
    void ZeroMem(int n);

    // Reads the whole file: its length, 0 for an empty file or a short read (the array is then
    // empty), -1 when it cannot be opened, is not a regular file or holds 2 GiB or more (the
    // array is then unchanged).
    int LoadFromFile(const std::wstring& path);
    // Creates the folders of the path, then replaces the file by the bytes (a new file renamed
    // over the old, so a failure leaves the old file whole): the size written, -1 when the file
    // cannot be created, -2 on a write error.
    int SaveToFile(const std::wstring& path) const;

private:
    boost::shared_array<unsigned char> m_storage;
    int m_size = 0;
};
