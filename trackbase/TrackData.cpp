#include "trackbase/TrackData.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace {

bool InRange(const std::vector<TrackPoint>& points, int index)
{
    return index >= 0 && static_cast<size_t>(index) < points.size();
}

}  // namespace

TrackPoint& TrackData::GetTrackPoint(int index)
{
    return InRange(points, index) ? points[index] : Scratch();
}

const TrackPoint& TrackData::GetTrackPoint(int index) const
{
    return InRange(points, index) ? points[index] : TrackPoint::Default();
}

TrackPoint& TrackData::Scratch()
{
    thread_local TrackPoint scratch;
    scratch = TrackPoint();
    return scratch;
}

void TrackData::ReservePoints(size_t count)
{
    points.reserve(count);
    const size_t hugePage = 2 << 20;
    const uintptr_t begin = reinterpret_cast<uintptr_t>(points.data());
    const uintptr_t end = begin + points.capacity() * sizeof(TrackPoint);
    const uintptr_t first = (begin + hugePage - 1) & ~(hugePage - 1);
    if (end <= first + hugePage)
        return;
    ::madvise(reinterpret_cast<void*>(first), (end - first) & ~(hugePage - 1), MADV_HUGEPAGE);
    // The part before the first huge page boundary takes small pages, up to 511 of them, each
    // a costly fault when first written one by one: they are mapped in one call instead.
    const uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    const uintptr_t head = (begin + page - 1) & ~(page - 1);
    if (first > head)
        ::madvise(reinterpret_cast<void*>(head), first - head, MADV_POPULATE_WRITE);
}
