/*
 * Checks that PaintThemes::Blend mixes red, green and blue separately, from only the bottom colour
 * at alpha 0 to only the top one at 255.
 */
#include "app/shell/shared/PaintThemes.h"

#include <gtest/gtest.h>

TEST(PaintThemes, BlendsPerChannelAndClamps)
{
    const QColor top(200, 100, 0);
    const QColor bottom(0, 100, 255);
    // Fractions are cut: 200 * 192 / 255 is 150.6 and gives 150. Alphas of -40 and 400 act as 0
    // and 255.
    const struct
    {
        int alpha;
        QColor expected;
    } cases[] = {
        {0, QColor(0, 100, 255)},   {64, QColor(50, 100, 191)}, {192, QColor(150, 100, 63)},
        {255, QColor(200, 100, 0)}, {-40, QColor(0, 100, 255)}, {400, QColor(200, 100, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PaintThemes::Blend(top, bottom, c.alpha), c.expected) << c.alpha;
}
