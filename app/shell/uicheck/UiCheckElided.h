#pragma once

#include <QJsonArray>

class QWidget;

// The texts the window's item views show cut, as the window check reports them: every shown
// header title that is wider than its section, and every cell of the rows in view (the first
// kRows of each view, property captions and values included) whose text, with its icon and
// margins, is wider than the cell. Each entry names its pane (the dock's title, "main" outside
// the docks), the view's object name, the kind ("header" or "cell"), the text, the width it
// has and the width it needs.
QJsonArray DescribeElided(const QWidget& window);
