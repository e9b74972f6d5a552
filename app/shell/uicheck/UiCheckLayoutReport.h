#pragma once

#include <QJsonObject>

class QMainWindow;
class QRectF;
class TrackView;

// How the window is laid out, as the window check reports it: the window's geometry and the
// one it returns to when restored, the screen's available area, each docking pane's place
// (shown, floating, global geometry), the map's global geometry ("map"), each toolbar's icon
// size and buttons (command, whether it has an icon, shows it alone, its tooltip and whether
// the button shows it), and the map's attribution lines.
QJsonObject DescribeLayout(const QMainWindow& window, TrackView* map);

// A rectangle as the reports write one: x, y, width, height.
QJsonObject DescribeRect(const QRectF& rect);
