#pragma once

#include <utility>
#include <vector>

#include "app/filters/LocalFilterSet.h"

class TrackI;

// Scores how well each valid point fits the movement of its neighbours, with the very-local
// shapes in velocity prediction: a point that departs clearly more than both neighbours (a
// stop's jitter inside a moving track) gets twice its group's score. Points scored above 200
// are marked with the score itself as their reason value.
namespace StopScoring {

constexpr int MARK_ABOVE = 200;

// One value per record: 0 for the two at each end, 1 where not all nine shapes fit, else the
// score (at most 1000).
std::vector<int> Score(const std::vector<PointRecord>& records);

// Point index and value of each point to mark.
typedef std::vector<std::pair<int, int>> Marks;

// The points of the track (a segment, folder or file taken as one sequence) to mark; reads the
// track only. None for tracks of fewer than two points and working sets of fewer than five
// records.
Marks Find(const TrackI& track);
// Marks them, leaving the update to the caller; the number marked.
int Apply(TrackI& track, const Marks& marks);
// Both.
int Run(TrackI& track);

}  // namespace StopScoring
