#pragma once

namespace Gpx {

// The intrusive count of a record shared by several waypoints. A copy of the record starts
// unshared and assigning a record keeps the target's count, so records copy field by field
// with their defaulted copy operations.
struct ShareCount
{
    int value = 0;

    ShareCount() = default;
    ShareCount(const ShareCount&) {}
    ShareCount& operator=(const ShareCount&) { return *this; }
};

// Takes one more share of a record (none for null) and returns it.
template <typename Record>
Record* AcquireShare(Record* record)
{
    if (record)
        ++record->shareCount.value;
    return record;
}

// Drops one share; the last holder destroys the record. Leaves the pointer null.
template <typename Record>
void ReleaseShare(Record*& record)
{
    if (record && --record->shareCount.value <= 0)
        delete record;
    record = nullptr;
}

}  // namespace Gpx
