#pragma once

#include <cstddef>
#include <vector>

class TrackDataI;

// The order of a file's or folder's segments by their times: a file that stores its segments
// newest first reads as the same ride stored oldest first. Segments are ordered by their first
// time, stably; a segment without any time stays after the segment it follows in storage.
namespace TimeOrderedSegments {

// The places of the segments in that order.
std::vector<size_t> Order(const std::vector<const TrackDataI*>& segments);

}  // namespace TimeOrderedSegments
