/*
 * Checks how deleted point indices become the pieces to draw: each run widened by a neighbour on
 * either side, kept within the track and parted by BREAK.
 */
#include <gtest/gtest.h>

#include "app/mapview/tracks/DeletedRuns.h"

TEST(DeletedRunsTest, RunsTakeTheirNeighboursAndJoinThroughOneKeptPoint)
{
    // With 1 and 4 deleted, 2 and 3 each belong to one run, so BREAK parts them.
    const int B = DeletedRuns::BREAK;
    struct Row
    {
        const char* what;
        std::vector<int> deleted;
        int count;
        std::vector<int> pieces;
    };
    const Row rows[] = {
        {"none", {}, 5, {}},
        {"one inside", {2}, 5, {1, 2, 3}},
        {"at the start", {0, 1}, 5, {0, 1, 2}},
        {"at the end", {3, 4}, 5, {2, 3, 4}},
        {"joined through one kept point", {1, 3}, 6, {0, 1, 2, 3, 4}},
        {"two kept points apart", {1, 4}, 7, {0, 1, 2, B, 3, 4, 5}},
        {"all deleted", {0, 1, 2}, 3, {0, 1, 2}},
        {"outside the track", {7}, 5, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(DeletedRuns::Build(row.deleted, row.count), row.pieces);
    }
}
