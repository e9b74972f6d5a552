#pragma once

#include <QColor>

// The colours of pane tabs. A blinking pane's tab alternates between its usual colour and
// orange on each tick of its container's blink timer, until the pane gets the focus.
class TabPaintManager
{
public:
    // The usual colours; an invalid colour means the tab bar's own.
    struct ColorSet
    {
        QColor normal;
        QColor selected;
    };

    // RGB 255, 194, 115 (7586559 as a Windows colour value).
    static QColor BlinkColor() { return QColor(255, 194, 115); }

    // The colour of one tab: orange while its pane blinks without the focus and the count of
    // ticks is odd; otherwise the normal colour, or the selected one for the selected tab.
    static QColor TabColor(const ColorSet& colors, bool blinking, bool focused, int blinkCount,
                           bool selected);
};
