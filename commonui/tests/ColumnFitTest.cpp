/*
 * Runs FitColumnsToWidth over a table of column sets, each with the room available and the widths
 * expected.
 */
#include <vector>

#include <gtest/gtest.h>

#include "commonui/ColumnFit.h"

namespace {

struct Case
{
    const char* what;
    std::vector<FitColumn> columns;
    int available;
    std::vector<int> widths;
};

TEST(ColumnFitTest, AutoSizedColumnsShareTheRoomInProportion)
{
    // In the first case the fixed column takes 30 of 210, and the other 180 are split 100 to 50,
    // giving 120 and 60. In the third, the second column's share of 100 would be about 9, so it is
    // held at its minimum of 40 and the first gets the remaining 60.
    const Case cases[] = {
        {"in proportion beside a fixed column",
         {{100, 10, true}, {50, 10, true}, {30, 0, false}},
         210,
         {120, 60, 30}},
        {"narrower than their own widths", {{100, 10, true}, {50, 10, true}}, 75, {50, 25}},
        {"a minimum holds, the rest goes to the others",
         {{100, 10, true}, {10, 40, true}},
         100,
         {60, 40}},
        {"no room: every column at its minimum",
         {{100, 50, true}, {100, 50, true}, {20, 0, false}},
         60,
         {50, 50, 20}},
        {"rounding left over goes to the last",
         {{1, 0, true}, {1, 0, true}, {1, 0, true}},
         100,
         {33, 33, 34}},
        {"fixed columns only", {{30, 0, false}, {40, 0, false}}, 500, {30, 40}},
        {"a column without width still gets a share", {{0, 5, true}, {0, 5, true}}, 40, {20, 20}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitColumnsToWidth(c.columns, c.available), c.widths) << c.what;
}

}  // namespace
