/*
 * Checks the distance from a point to a segment, running each row through both the squared and the
 * plain function. The rows cover points beside, before and past the segment, on it, and segments
 * of zero length.
 */
#include <gtest/gtest.h>

#include "external/math/Distance.h"

namespace {

using V = TVector2<double>;

struct DistanceRow
{
    const char* what;
    V p, a, b;
    // Kept squared so that the rows hold whole numbers; the second test takes the root.
    double distanceSq;
    V closest;
};

class DistanceRows : public testing::TestWithParam<DistanceRow>
{
};

TEST_P(DistanceRows, SquaredDistance)
{
    const DistanceRow& row = GetParam();
    EXPECT_NEAR(Distance::PtToLineSq(row.p, row.a, row.b), row.distanceSq, 1e-12) << row.what;
}

TEST_P(DistanceRows, DistanceAndClosestPoint)
{
    const DistanceRow& row = GetParam();
    // Far from every expected point, so a call that leaves closest unwritten fails.
    V closest(-99, -99);
    EXPECT_NEAR(Distance::PtToLineEx(row.p, row.a, row.b, closest), std::sqrt(row.distanceSq),
                1e-12)
        << row.what;
    EXPECT_NEAR(closest.x, row.closest.x, 1e-12) << row.what;
    EXPECT_NEAR(closest.y, row.closest.y, 1e-12) << row.what;
}

// In the slanted row, (0, 4) on the segment (0, 0)-(4, 4) gives t = 16 / 32 = 0.5, hence the
// closest point (2, 2) and the squared distance 4 + 4 = 8.
INSTANTIATE_TEST_SUITE_P(
    Table, DistanceRows,
    testing::Values(DistanceRow{"beside the middle", V(5, 3), V(0, 0), V(10, 0), 9, V(5, 0)},
                    DistanceRow{"below the middle", V(5, -3), V(0, 0), V(10, 0), 9, V(5, 0)},
                    DistanceRow{"on the segment", V(7, 0), V(0, 0), V(10, 0), 0, V(7, 0)},
                    DistanceRow{"before the start", V(-3, 4), V(0, 0), V(10, 0), 25, V(0, 0)},
                    DistanceRow{"past the end", V(13, 4), V(0, 0), V(10, 0), 25, V(10, 0)},
                    // On the infinite line, yet 10 from the segment.
                    DistanceRow{"on the line past the end", V(20, 0), V(0, 0), V(10, 0), 100,
                                V(10, 0)},
                    DistanceRow{"at the start", V(0, 0), V(0, 0), V(10, 0), 0, V(0, 0)},
                    DistanceRow{"slanted segment", V(0, 4), V(0, 0), V(4, 4), 8, V(2, 2)},
                    DistanceRow{"reversed segment", V(0, 4), V(4, 4), V(0, 0), 8, V(2, 2)},
                    DistanceRow{"degenerate segment", V(4, 5), V(1, 1), V(1, 1), 25, V(1, 1)},
                    DistanceRow{"on a degenerate segment", V(1, 1), V(1, 1), V(1, 1), 0, V(1, 1)}));

}  // namespace
