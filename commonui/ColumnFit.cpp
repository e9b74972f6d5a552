/*
 * Divides a width among columns: those that do not auto-size keep their own width, and the others
 * share the rest in proportion to their widths, but never below their minimum. FitColumnsToWidth
 * marks the fixed columns as held, ShareRoom adds those stuck at their minimum and returns the
 * room left, and the final widths follow from the same marks.
 */
#include "commonui/ColumnFit.h"

#include <algorithm>
#include <cmath>

namespace {

// The room left for the columns that auto-size, after the others and those held at their
// minimum; marks more columns as held until every share is at least its minimum.
int ShareRoom(const std::vector<FitColumn>& columns, int room, std::vector<bool>& held)
{
    // Holding a column at its minimum leaves less for the others, so their shares are checked
    // again. Each repeat has held at least one more column, so the loop ends.
    for (bool changed = true; changed;) {
        changed = false;
        long long total = 0;
        int left = room;
        for (size_t i = 0; i < columns.size(); ++i) {
            if (held[i])
                left -= columns[i].autoSize ? columns[i].minimum : columns[i].width;
            else
                total += std::max(columns[i].width, 1);
        }
        for (size_t i = 0; i < columns.size() && total > 0; ++i) {
            if (held[i])
                continue;
            // With widths 100 and 300, minimum 50 each and room 160, the shares are 40 and 120.
            // The first is held at 50, and the next round gives the second 110.
            const double share = static_cast<double>(left) * std::max(columns[i].width, 1) / total;
            if (share < columns[i].minimum) {
                held[i] = true;
                changed = true;
            }
        }
        if (!changed)
            return left;
    }
    return room;
}

}  // namespace

std::vector<int> FitColumnsToWidth(const std::vector<FitColumn>& columns, int available)
{
    std::vector<int> widths(columns.size(), 0);
    std::vector<bool> held(columns.size(), false);
    for (size_t i = 0; i < columns.size(); ++i)
        held[i] = !columns[i].autoSize;
    const int left = ShareRoom(columns, available, held);
    long long total = 0;
    int last = -1;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (!held[i]) {
            total += std::max(columns[i].width, 1);
            last = static_cast<int>(i);
        }
    }
    int given = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (held[i]) {
            widths[i] = columns[i].autoSize ? columns[i].minimum : columns[i].width;
            continue;
        }
        // The total cannot be zero here, since this column itself added at least 1.
        const double share = static_cast<double>(left) * std::max(columns[i].width, 1) / total;
        // The last sharing column takes what rounding down left over: 100 among three equal
        // columns gives 33, 33 and 34.
        widths[i] =
            static_cast<int>(i) == last ? left - given : static_cast<int>(std::floor(share));
        given += widths[i];
    }
    return widths;
}
