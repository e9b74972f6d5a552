/*
 * Gives index-checked access to a segment's points and reserves their memory.
 */
#include "trackbase/TrackData.h"

#include "core/HugePages.h"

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
    // Wipes what a caller wrote through an earlier reference, which still refers to this same
    // object.
    scratch = TrackPoint();
    return scratch;
}

void TrackData::ReservePoints(size_t count)
{
    points.reserve(count);
    // Follows the reserve because it needs the new buffer, and covers the capacity since the size
    // may still be 0.
    AdviseHugePages(points.data(), points.capacity() * sizeof(TrackPoint));
}
