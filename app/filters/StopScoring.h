#pragma once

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

// Marks the points of the track (a segment, folder or file taken as one sequence), leaving
// the update to the caller; the number marked. Tracks of fewer than two points and
// working sets of fewer than five records are left alone.
int Run(TrackI& track);

}  // namespace StopScoring
