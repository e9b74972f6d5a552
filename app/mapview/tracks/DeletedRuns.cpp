/*
 * Build gathers the indices and breaks that ForEach visits into one vector, in visiting order.
 */
#include "app/mapview/tracks/DeletedRuns.h"

namespace DeletedRuns {

std::vector<int> Build(const std::vector<int>& deleted, int count)
{
    std::vector<int> pieces;
    pieces.reserve(deleted.size() * 2 + 2);
    ForEach(deleted, count, [&pieces](int index) { pieces.push_back(index); });
    return pieces;
}

}  // namespace DeletedRuns
