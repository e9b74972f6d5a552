#pragma once

#include <functional>

#include <QRect>
#include <QSize>

// The first sizes of the panes in a window (or on a screen) width x height. The track list
// takes 30 % of the width up to 420 pixels, the column of the point list and point properties
// 16 % up to 360, and the map the rest, never under 300 nor under half the width. A pane whose
// texts need more than that share (its wanted width) gets what they need, taken from the map
// down to its least; where both cannot, the track list gives up its width first, down to 200
// (or its share where that is less), then the point column, down to its share. The profile and
// histogram are 220 high, the legend 200 x 320 and the floating histogram 200 x 200; floating, the
// legend and the histogram stand side by side 200 pixels in from the screen's corner, or nearer it
// where the screen is too small for that.
//
// Those pixels are classic dialog pixels: the scale function (UiScale::Pixels in the program)
// turns each into the program's. Widths and heights of the screen and wanted widths are the
// program's pixels.
struct PaneSizes
{
    using Scale = std::function<int(int)>;

    // What the panes' contents need, 0 when nothing more than the share.
    struct Wanted
    {
        int trackList = 0;
        int pointColumn = 0;
    };

    int trackList = 0;
    int pointColumn = 0;
    int map = 0;
    int height = 0;
    int profileHeight = 0;
    QSize legend;
    QSize histogram;

    static PaneSizes ForScreen(int width, int height, const Scale& scale, const Wanted& wanted);
    // Without scaling and without wants.
    static PaneSizes ForScreen(int width, int height);

    // Where the floating legend and histogram first open on a screen of that available area.
    QRect LegendRect(const QRect& screen) const;
    QRect HistogramRect(const QRect& screen) const;

private:
    int m_floatingInset = 0;
    int m_floatingGap = 0;
};
