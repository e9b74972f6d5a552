#pragma once

#include <cstddef>
#include <vector>

// The pieces in which a track's deleted points are drawn, as point indices with BREAK between
// pieces: each run of consecutive deleted indices with the kept point before it (unless the
// run starts the track) and the one after it (unless it ends the track). Runs with exactly one
// kept point between them share a piece through that point.
namespace DeletedRuns {

constexpr int BREAK = -1;

// deleted: ascending indices of the deleted points of a track of count points. Calls visit with
// each index of the pieces and with BREAK between them, in order, without a list of them: a far
// zoom walks hundreds of thousands.
template <typename Visit>
void ForEach(const std::vector<int>& deleted, int count, Visit&& visit)
{
    int previousEnd = BREAK;
    std::size_t next = 0;
    while (next < deleted.size()) {
        const int start = deleted[next];
        int end = start;
        for (++next; next < deleted.size() && deleted[next] == end + 1; ++next)
            ++end;
        if (start < 0 || end >= count || start <= previousEnd)
            continue;  // not ascending or outside the track: nothing sound to draw
        // The kept point after the previous run is already in place when it is the only one
        // between the runs.
        if (previousEnd == BREAK || start != previousEnd + 2) {
            if (previousEnd != BREAK)
                visit(BREAK);
            if (start > 0)
                visit(start - 1);
        }
        for (int index = start; index <= end; ++index)
            visit(index);
        if (end + 1 < count)
            visit(end + 1);
        previousEnd = end;
    }
}

// The same as a list.
std::vector<int> Build(const std::vector<int>& deleted, int count);

}  // namespace DeletedRuns
