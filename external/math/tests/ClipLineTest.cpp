/*
 * Checks the clipping of segments against a box: the returned code and the ends left in a and b. A
 * table covers the ordinary cases against one fixed box. Separate tests cover input that is not
 * finite, an inverted box, and rounding at the box edges.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "external/math/ClipLine.h"

namespace {

using V = TVector2<double>;

// Shared by the table and the non-finite test; the expected ends in the rows depend on these
// corners.
const TAABox2<double> BOX(V(0, 0), V(10, 10));

// One segment with its expected outcome. The code is a plain int, so the table also pins the
// numeric values of IntxnResult2.
struct ClipRow
{
    const char* what;
    V a, b;
    int result;
    V clippedA, clippedB;
};

class ClipLineRows : public testing::TestWithParam<ClipRow>
{
};

// The slanted row shows the arithmetic: from (2, 14) to (6, 6), y falls by 8 and reaches 10 at t =
// 0.5, so the start moves to (4, 10). The row that passes a corner would enter at t = 6/11 but has
// already left at 5/11, so nothing is visible.
TEST_P(ClipLineRows, CodeAndClippedEnds)
{
    const ClipRow& row = GetParam();
    // Copies, because ClipLine overwrites its arguments and the row is const.
    V a = row.a;
    V b = row.b;
    EXPECT_EQ(ClipLine(BOX, a, b), row.result) << row.what;
    EXPECT_NEAR(a.x, row.clippedA.x, 1e-12) << row.what;
    EXPECT_NEAR(a.y, row.clippedA.y, 1e-12) << row.what;
    EXPECT_NEAR(b.x, row.clippedB.x, 1e-12) << row.what;
    EXPECT_NEAR(b.y, row.clippedB.y, 1e-12) << row.what;
}

const double NaN = std::numeric_limits<double>::quiet_NaN();

// With code 0 the expected ends are the inputs: nothing may be touched.
INSTANTIATE_TEST_SUITE_P(
    Table, ClipLineRows,
    testing::Values(ClipRow{"inside", V(1, 1), V(9, 9), 4, V(1, 1), V(9, 9)},
                    ClipRow{"along an edge", V(0, 0), V(10, 0), 4, V(0, 0), V(10, 0)},
                    ClipRow{"point inside", V(3, 3), V(3, 3), 4, V(3, 3), V(3, 3)},
                    ClipRow{"leaves right", V(5, 5), V(15, 5), 1, V(5, 5), V(10, 5)},
                    ClipRow{"leaves down", V(5, 5), V(5, -5), 1, V(5, 5), V(5, 0)},
                    ClipRow{"enters from left", V(-5, 5), V(5, 5), 2, V(0, 5), V(5, 5)},
                    ClipRow{"enters from above at a slant", V(2, 14), V(6, 6), 2, V(4, 10),
                            V(6, 6)},
                    ClipRow{"crosses horizontally", V(-5, 5), V(15, 5), 3, V(0, 5), V(10, 5)},
                    ClipRow{"crosses right to left", V(15, 5), V(-5, 5), 3, V(10, 5), V(0, 5)},
                    ClipRow{"crosses the diagonal", V(-5, -5), V(15, 15), 3, V(0, 0), V(10, 10)},
                    ClipRow{"cuts a corner off", V(-2, 4), V(4, -2), 3, V(0, 2), V(2, 0)},
                    ClipRow{"wholly left", V(-5, -5), V(-1, 20), 0, V(-5, -5), V(-1, 20)},
                    ClipRow{"wholly above", V(-5, 11), V(20, 12), 0, V(-5, 11), V(20, 12)},
                    // Its bounding box overlaps the box, the segment itself passes the corner.
                    ClipRow{"passes a corner", V(5, 16), V(16, 5), 0, V(5, 16), V(16, 5)},
                    ClipRow{"point outside", V(-1, 3), V(-1, 3), 0, V(-1, 3), V(-1, 3)}));

TEST(ClipLine, NonFiniteInputShowsNothing)
{
    V a(NaN, 5);
    V b(5, 5);
    EXPECT_EQ(ClipLine(BOX, a, b), INTXN_NONE);
    V c(-std::numeric_limits<double>::infinity(), 5);
    V d(5, 5);
    EXPECT_EQ(ClipLine(BOX, c, d), INTXN_NONE);
    // The finite end has to keep its value too when nothing is shown.
    EXPECT_EQ(d.x, 5.0);
}

TEST(ClipLine, InvertedBoxShowsNothing)
{
    V a(1, 1);
    V b(2, 2);
    EXPECT_EQ(ClipLine(TAABox2<double>(V(10, 10), V(0, 0)), a, b), INTXN_NONE);
}

TEST(ClipLine, ClippedEndsStayInsideTheBox)
{
    // Awkward fractions whose intersection is not exactly representable.
    const TAABox2<double> box(V(0.1, 0.1), V(0.7, 0.3));
    // x spans 2.2, so the cuts fall at t = 0.4 / 2.2 and 1 / 2.2; y stays between 0.1 and 0.3
    // there, and only the left and right edges cut.
    V a(-0.3, 0.17);
    V b(1.9, 0.29);
    ASSERT_EQ(ClipLine(box, a, b), INTXN_CROSSES);
    for (const V& v : {a, b}) {
        // Compared without tolerance: an end even one rounding step outside the box fails.
        EXPECT_GE(v.x, box.min.x);
        EXPECT_LE(v.x, box.max.x);
        EXPECT_GE(v.y, box.min.y);
        EXPECT_LE(v.y, box.max.y);
    }
}

}  // namespace
