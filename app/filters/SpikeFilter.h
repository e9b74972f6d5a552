#pragma once

class TrackDataI;
class TrackI;
class TrackPoint;

// Marks the middle of three consecutive valid points when the track runs far out to it and
// back (reason 9, "Spike (long)") or turns back on itself there more sharply than its speed
// allows (reason 10, "Spike"). Distances km on a flat Earth, times hours, headings degrees.
namespace SpikeFilter {

// May mark p2; answers whether p2 is still to be taken as a valid neighbour. A leg under a
// metre on either side gives no heading, so no spike 10. A long spike whose legs are very
// short or slow is marked 9 and still answers true.
bool Test(const TrackPoint& p1, TrackPoint& p2, const TrackPoint& p3);

// Tests every triple of the track's valid points; after a point is marked, the point before
// it is tested again with the next one. When anything was marked the track is updated in
// full. Tracks of fewer than three valid points are left alone.
void Run(TrackI& track);

}  // namespace SpikeFilter
