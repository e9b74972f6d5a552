#pragma once

#include <vector>

// One column of a header whose auto-sized columns share the width left by the others.
struct FitColumn
{
    // The column's own width: what it shows when it does not follow the header, and its share
    // of the room when it does.
    int width = 0;
    // Narrower than this the column never gets (its title and the like need it).
    int minimum = 0;
    bool autoSize = true;
};

// The widths that fill the available room: columns that do not auto-size keep their width, and
// the others share what is left in proportion to their own widths, none below its minimum. The
// widths of the auto-sized columns add up to the room left exactly unless their minimums need
// more; then each gets its minimum and the header is wider than the room.
std::vector<int> FitColumnsToWidth(const std::vector<FitColumn>& columns, int available);
