#pragma once

#include <memory>
#include <vector>

#include "gpsdata/GpxRecords.h"
#include "gpsdata/GpxWaypoint.h"

namespace Gpx {

// Waypoints created in one piece; a chunk holds at most MAX_SIZE of them.
struct WaypointChunk
{
    static const int MAX_SIZE = 10000;

    std::vector<Waypoint> points;

    int GetCount() const { return static_cast<int>(points.size()); }
};

// The points of a segment are its chunks' points in chunk order. Chunks keep large tracks
// from needing one huge block and from being moved as they grow.
class TrackSegment
{
public:
    int GetSize() const;
    // Appends count div 10000 full chunks of new waypoints, then one chunk of the rest.
    void Allocate(int count);
    // Appends a chunk of at most WaypointChunk::MAX_SIZE points.
    void AppendChunk(WaypointChunk&& chunk);

    const std::vector<WaypointChunk>& GetChunks() const { return m_chunks; }
    std::vector<WaypointChunk>& GetChunks() { return m_chunks; }

private:
    std::vector<WaypointChunk> m_chunks;
};

// One trk. Copies duplicate the segments, so each segment stays owned by one track.
struct GpxTrack
{
    GpxTrack() = default;
    GpxTrack(const GpxTrack& other);
    GpxTrack& operator=(const GpxTrack& other);
    GpxTrack(GpxTrack&&) = default;
    GpxTrack& operator=(GpxTrack&&) = default;

    TrackAttributes attributes;
    int number = -1;  // -1 when the document gives none
    std::vector<std::unique_ptr<TrackSegment>> segments;
};

}  // namespace Gpx
