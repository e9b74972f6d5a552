#include "app/shell/frame/PaneSizes.h"

#include <algorithm>

namespace {

// Takes the excess from the two widths' room above their shares, in proportion to that room.
void GiveBack(int excess, int& first, int firstShare, int& second, int secondShare)
{
    const int room = std::max(first - firstShare, 0) + std::max(second - secondShare, 0);
    if (excess <= 0 || room <= 0)
        return;
    excess = std::min(excess, room);
    const int fromFirst =
        static_cast<int>(static_cast<long long>(excess) * std::max(first - firstShare, 0) / room);
    first -= fromFirst;
    second -= excess - fromFirst;
}

}  // namespace

PaneSizes PaneSizes::ForScreen(int width, int height, const Scale& scale, const Wanted& wanted)
{
    PaneSizes sizes;
    const int trackShare = std::min(static_cast<int>(0.3 * width), scale(420));
    const int pointShare = std::min(static_cast<int>(0.16 * width), scale(360));
    const int mapLeast = scale(300);
    sizes.trackList = std::max(trackShare, wanted.trackList);
    sizes.pointColumn = std::max(pointShare, wanted.pointColumn);
    GiveBack(sizes.trackList + sizes.pointColumn + mapLeast - width, sizes.trackList, trackShare,
             sizes.pointColumn, pointShare);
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
