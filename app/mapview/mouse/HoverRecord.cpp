/*
 * Puts a dragged box's corners in order and resets what the hover found.
 */
#include "app/mapview/mouse/HoverRecord.h"

#include <algorithm>

bool SelectionBox::GetOrderedBox(DoubleBox& box) const
{
    if (corners < 1)
        return false;
    // A drag from (5, 2) to (1, 8) gives 1, 2, 5, 8.
    box = {std::min(firstX, secondX), std::min(firstY, secondY), std::max(firstX, secondX),
           std::max(firstY, secondY)};
    return true;
}

void HoverRecord::Clear()
{
    track = -1;
    index = secondIndex = -1;
    x = y = 0;
    fromSelected = false;
    segmentStart = segmentEnd = insertion = {0.0, 0.0};
    state = NONE;
}
