#include "core/HugePages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

void AdviseHugePages(const void* data, std::size_t bytes)
{
    const uintptr_t hugePage = 2 << 20;
    const uintptr_t begin = reinterpret_cast<uintptr_t>(data);
    const uintptr_t end = begin + bytes;
    const uintptr_t first = (begin + hugePage - 1) & ~(hugePage - 1);
    if (end <= first + hugePage)
        return;
    const uintptr_t last = end & ~(hugePage - 1);
    ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    // The parts before the first huge page boundary and after the last take small pages, up to
    // 511 each, each a costly fault when first written one by one: they are mapped in one call
    // each instead. Only whole pages: the ends may share a page with other memory.
    const uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    const uintptr_t head = (begin + page - 1) & ~(page - 1);
    if (first > head)
        ::madvise(reinterpret_cast<void*>(head), first - head, MADV_POPULATE_WRITE);
    const uintptr_t tail = end & ~(page - 1);
    if (tail > last)
        ::madvise(reinterpret_cast<void*>(last), tail - last, MADV_POPULATE_WRITE);
}
