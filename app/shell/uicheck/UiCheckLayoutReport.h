#pragma once

#include <QJsonObject>

class QMainWindow;
class TrackView;

// How the window is laid out, as the window check reports it: the window's geometry and the
// one it returns to when restored, the screen's available area, each docking pane's place
// (shown, floating, global geometry), each toolbar's icon size and buttons (command, whether it
// has an icon, shows it alone, and its tooltip), and the map's attribution lines.
QJsonObject DescribeLayout(const QMainWindow& window, TrackView* map);
