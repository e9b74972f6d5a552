#include "app/mapview/tracks/DeletedRuns.h"

#include <cstddef>

namespace DeletedRuns {

std::vector<int> Build(const std::vector<int>& deleted, int count)
{
    std::vector<int> pieces;
    pieces.reserve(deleted.size() * 2 + 2);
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
                pieces.push_back(BREAK);
            if (start > 0)
                pieces.push_back(start - 1);
        }
        for (int index = start; index <= end; ++index)
            pieces.push_back(index);
        if (end + 1 < count)
            pieces.push_back(end + 1);
        previousEnd = end;
    }
    return pieces;
}

}  // namespace DeletedRuns
