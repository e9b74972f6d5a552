/*
 * Keeps a segment's points in chunks of limited size and gives each copied track segments of its
 * own.
 */
#include "gpsdata/GpxTrack.h"

#include <cassert>

namespace Gpx {

int TrackSegment::GetSize() const
{
    int size = 0;
    for (const WaypointChunk& chunk : m_chunks)
        size += chunk.GetCount();
    return size;
}

void TrackSegment::Allocate(int count)
{
    if (count <= 0)
        return;
    // A count of 25000 adds two chunks of 10000 here and one of 5000 below.
    for (int full = 0; full < count / WaypointChunk::MAX_SIZE; ++full)
        m_chunks.push_back(WaypointChunk{std::vector<Waypoint>(WaypointChunk::MAX_SIZE)});
    const int rest = count % WaypointChunk::MAX_SIZE;
    if (rest != 0)
        m_chunks.push_back(WaypointChunk{std::vector<Waypoint>(rest)});
}

void TrackSegment::AppendChunk(WaypointChunk&& chunk)
{
    assert(chunk.GetCount() <= WaypointChunk::MAX_SIZE);
    chunk.points.shrink_to_fit();
    m_chunks.push_back(std::move(chunk));
}

GpxTrack::GpxTrack(const GpxTrack& other) : attributes(other.attributes), number(other.number)
{
    for (const auto& segment : other.segments)
        segments.push_back(std::make_unique<TrackSegment>(*segment));
}

GpxTrack& GpxTrack::operator=(const GpxTrack& other)
{
    // The copy is complete before the move replaces anything, so an exception while copying leaves
    // this track unchanged.
    if (this != &other)
        *this = GpxTrack(other);
    return *this;
}

}  // namespace Gpx
