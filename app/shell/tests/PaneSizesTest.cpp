// The first sizes of the panes.
#include "app/shell/frame/PaneSizes.h"

#include <gtest/gtest.h>

// Checks how a screen's width is divided between track list, point column and map, first with
// plain pixel limits, then with limits scaled for a larger font and with the widths that the texts
// want. The resulting sizes also place two floating panes, legend and histogram, on a given screen
// rectangle. Expected values are literal pixels, so a changed share, cap or minimum fails here.
TEST(PaneSizes, ByScreenWidth)
{
    struct Case
    {
        int width, trackList, pointColumn, map;
    };
    // The side panes take 30% and 16% of the width, capped at 420 and 360, and the map gets the
    // rest: 1000 gives 300, 160 and 540. At 400 the rest would be 216, but the map stays at 300,
    // so the three add up to more than the screen.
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

TEST(PaneSizes, ScaledLimitsAndWhatThePanesNeed)
{
    // A font half as wide again as the classic one.
    const auto scale = [](int pixels) { return pixels * 3 / 2; };
    struct Case
    {
        const char* what;
        int width, wantedTracks, wantedPoints, trackList, pointColumn, map;
    };
    // Wanted widths of 480 and 315 at 1280: the map keeps 640 and the points 315, which leaves 325
    // for the track list. At 1024 the track list stops at 300, leaving 212 for the points. At 800
    // the plain shares of 240 and 128 stay, and the map's minimum, scaled from 300 to 450, exceeds
    // what is left.
    for (const Case& c : {
             Case{"the caps grow with the font", 3000, 0, 0, 630, 480, 1890},
             Case{"the shares when nothing more is needed", 1920, 300, 300, 576, 307, 1037},
             Case{"what the texts need, from the map down to half", 1600, 480, 315, 480, 315, 805},
             Case{"the map keeps half, the track list gives first", 1280, 480, 315, 325, 315, 640},
             Case{"the track list down to its least, then the points", 1024, 480, 315, 300, 212,
                  512},
             Case{"no more room than the shares", 800, 480, 315, 240, 128, 450},
         }) {
        const PaneSizes sizes =
            PaneSizes::ForScreen(c.width, 900, scale, {c.wantedTracks, c.wantedPoints});
        EXPECT_EQ(sizes.trackList, c.trackList) << c.what;
        EXPECT_EQ(sizes.pointColumn, c.pointColumn) << c.what;
        EXPECT_EQ(sizes.map, c.map) << c.what;
    }
    const PaneSizes sizes = PaneSizes::ForScreen(1280, 800, scale, {});
    EXPECT_EQ(sizes.profileHeight, 330);
    EXPECT_EQ(sizes.legend, QSize(300, 480));
}

TEST(PaneSizes, FloatingPanesStandSideBySide)
{
    const PaneSizes sizes = PaneSizes::ForScreen(1280, 800);
    const QRect screen(100, 50, 1280, 800);
    const QRect legend = sizes.LegendRect(screen);
    const QRect histogram = sizes.HistogramRect(screen);
    EXPECT_EQ(legend, QRect(300, 250, 200, 320));
    EXPECT_FALSE(legend.intersects(histogram));
    EXPECT_EQ(histogram.top(), legend.top());
    // QRect::right() is the last column inside the rectangle, here 499, so a histogram starting at
    // 500 would touch the legend without overlapping it.
    EXPECT_GT(histogram.left(), legend.right());
    EXPECT_EQ(histogram.size(), QSize(200, 200));

    // A small screen: nearer its corner, both still on it.
    const QRect small(0, 0, 500, 400);
    EXPECT_EQ(sizes.LegendRect(small).topLeft(), QPoint(90, 80));
    EXPECT_TRUE(small.contains(sizes.HistogramRect(small)));
}
