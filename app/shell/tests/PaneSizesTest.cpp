// The first sizes of the panes.
#include "app/shell/PaneSizes.h"

#include <gtest/gtest.h>

TEST(PaneSizes, ByScreenWidth)
{
    struct Case
    {
        int width, trackList, pointColumn, map;
    };
    for (const Case& c :
         {Case{1920, 420, 307, 1193}, Case{1000, 300, 160, 540}, Case{3000, 420, 360, 2220},
          Case{600, 180, 96, 324}, Case{400, 120, 64, 300}}) {
        const PaneSizes sizes = PaneSizes::ForScreen(c.width, 900);
        EXPECT_EQ(sizes.trackList, c.trackList) << c.width;
        EXPECT_EQ(sizes.pointColumn, c.pointColumn) << c.width;
        EXPECT_EQ(sizes.map, c.map) << c.width;
        EXPECT_EQ(sizes.height, 900);
    }
}
