#pragma once

#include <QJsonArray>

class QWidget;

// The texts the window's item views show cut, as the window check reports them: every shown
// header title that is wider than its section, and every cell of the rows in view (the first
// kRows of each view, property captions and values included) whose text, with its icon and
// margins, is wider than the cell, or whose glyphs (the font's full height, and what the cell's
// delegate draws beside them) are higher than the row. Each entry names its pane (the dock's
// title, "main" outside the docks), the view's object name, the kind ("header", "cell", or
// "cell-height" for a text cut at its top or bottom), the text, and the width (for
// "cell-height" the height) it has and needs.
QJsonArray DescribeElided(const QWidget& window);
