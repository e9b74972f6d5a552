/*
 * Splits a screen's width between the panes, leaving the map what remains.
 */
#include "app/shell/PaneSizes.h"

#include <algorithm>

PaneSizes PaneSizes::ForScreen(int width, int height)
{
    PaneSizes sizes;
    sizes.trackList = std::min(static_cast<int>(0.3 * width), 420);
    sizes.pointColumn = std::min(static_cast<int>(0.16 * width), 360);
    // Width 1920 gives 420, 307 and 1193; at 500 the map's 270 becomes 300.
    sizes.map = std::max(width - sizes.pointColumn - sizes.trackList, 300);
    sizes.height = height;
    return sizes;
}
