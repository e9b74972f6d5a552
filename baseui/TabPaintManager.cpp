/*
 * Chooses a tab's colour from its arguments alone; blinking outranks selection, so selected tabs
 * blink too.
 */
#include "baseui/TabPaintManager.h"

QColor TabPaintManager::TabColor(const ColorSet& colors, bool blinking, bool focused,
                                 int blinkCount, bool selected)
{
    if (blinking && !focused && blinkCount % 2 != 0)
        return BlinkColor();
    return selected ? colors.selected : colors.normal;
}
