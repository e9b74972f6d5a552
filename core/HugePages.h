#pragma once

#include <cstddef>
#include <vector>

// Asks the kernel to back a large buffer with huge pages from its first 2 MB boundary to its
// last, and maps the small pages before and after them in one call each, so that a buffer
// written once right after it was reserved takes a few page faults instead of one for every
// 4 KB. A buffer too small for a huge page is left alone. Only advice: the buffer works the same
// without it.
void AdviseHugePages(const void* data, std::size_t bytes);

// Reserves room for count values and advises huge pages for the memory when it is new: a list of
// a value per point of a million-point track is fresh memory that would otherwise fault in page
// by page as it fills.
template <typename T>
void ReserveHuge(std::vector<T>& values, std::size_t count)
{
    if (values.capacity() >= count)
        return;
    values.reserve(count);
    AdviseHugePages(values.data(), values.capacity() * sizeof(T));
}
