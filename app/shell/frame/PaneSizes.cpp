#include "app/shell/frame/PaneSizes.h"

#include <algorithm>

PaneSizes PaneSizes::ForScreen(int width, int height, const Scale& scale, const Wanted& wanted)
{
    PaneSizes sizes;
    const int trackShare = std::min(static_cast<int>(0.3 * width), scale(420));
    const int pointShare = std::min(static_cast<int>(0.16 * width), scale(360));
    // The side panes give up width before the map does: it keeps at least half.
    const int mapLeast = std::max(scale(300), (width + 1) / 2);
    const int side = width - mapLeast;
    sizes.trackList = std::max(trackShare, wanted.trackList);
    sizes.pointColumn = std::max(pointShare, wanted.pointColumn);
    // The track list scrolls its columns with the names in view; the point properties' values
    // are read whole, so the track list gives up its width first.
    const int trackLeast = std::min(trackShare, scale(200));
    sizes.trackList = std::max(trackLeast, std::min(sizes.trackList, side - sizes.pointColumn));
    sizes.pointColumn = std::max(pointShare, std::min(sizes.pointColumn, side - sizes.trackList));
    sizes.map = std::max(width - sizes.pointColumn - sizes.trackList, mapLeast);
    sizes.height = height;
    sizes.profileHeight = scale(220);
    sizes.legend = QSize(scale(200), scale(320));
    sizes.histogram = QSize(scale(200), scale(200));
    sizes.m_floatingInset = scale(200);
    sizes.m_floatingGap = scale(10);
    return sizes;
}

PaneSizes PaneSizes::ForScreen(int width, int height)
{
    return ForScreen(
        width, height, [](int pixels) { return pixels; }, Wanted());
}

QRect PaneSizes::LegendRect(const QRect& screen) const
{
    // Nearer the corner when the two would not fit side by side on the screen.
    const int across = legend.width() + m_floatingGap + histogram.width();
    const int down = std::max(legend.height(), histogram.height());
    const QPoint inset(std::max(0, std::min(m_floatingInset, screen.width() - across)),
                       std::max(0, std::min(m_floatingInset, screen.height() - down)));
    return QRect(screen.topLeft() + inset, legend);
}

QRect PaneSizes::HistogramRect(const QRect& screen) const
{
    const QRect beside = LegendRect(screen);
    return QRect(QPoint(beside.right() + 1 + m_floatingGap, beside.top()), histogram);
}
