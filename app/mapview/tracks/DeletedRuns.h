#pragma once

#include <vector>

// The pieces in which a track's deleted points are drawn, as point indices with BREAK between
// pieces: each run of consecutive deleted indices with the kept point before it (unless the
// run starts the track) and the one after it (unless it ends the track). Runs with exactly one
// kept point between them share a piece through that point.
namespace DeletedRuns {

constexpr int BREAK = -1;

// deleted: ascending indices of the deleted points of a track of count points.
std::vector<int> Build(const std::vector<int>& deleted, int count);

}  // namespace DeletedRuns
