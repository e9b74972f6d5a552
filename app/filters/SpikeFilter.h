#pragma once

#include <utility>
#include <vector>

class TrackDataI;
class TrackI;
class TrackPoint;

// Marks the middle of three consecutive valid points when the track runs far out to it and
// back (reason 9, "Spike (long)") or turns back on itself there more sharply than its speed
// allows (reason 10, "Spike"), and runs of two or three that do so together. Distances km on a
// flat Earth, times hours, headings degrees.
namespace SpikeFilter {

// May mark p2; answers whether p2 is still valid, and so to be taken as a neighbour: a spike
// once found, long (9) or not (10), is never the neighbour another point is judged against.
// A point is a spike (10) only when both its legs are longer than half the way between p1 and
// p3, so that it leaves their line and comes back, and it turns back more sharply than the
// speed allows. A leg under a metre on either side gives no heading, so no spike 10.
bool Test(const TrackPoint& p1, TrackPoint& p2, const TrackPoint& p3);

// Whether a run of two or three points between before and after is a spike as one: it stays
// together far from the way between its neighbours, both ways out to it and back three times
// the receiver's noise and at least half that way long, and turns back more sharply than the speed
// allows, seen from its centre.
bool TestRun(const TrackPoint& before, const std::vector<TrackPoint>& run, const TrackPoint& after);

// Point index and reason of each spike found.
typedef std::vector<std::pair<int, int>> Marks;

// Tests every triple of the track's valid points; after a point is found, the point before it
// is tested again with the next one, and the steps back end at the first that stays. Where the
// middle of a triple stays, the two or three points before it are tested as a run; a run found
// is marked whole (reason 10). A point that turns back towards the point before it and the
// next, because the point before was thrown forward past it, is left and the point before
// marked instead. Reads the track only. Tracks of fewer than three valid points have none.
Marks Find(const TrackI& track);
// Marks the points and, when there are any, updates the track in full.
void Apply(TrackI& track, const Marks& marks);
// Both.
void Run(TrackI& track);

}  // namespace SpikeFilter
