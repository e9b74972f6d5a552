#pragma once

#include <QJsonObject>

class QWidget;
class TrackView;

// The map's part of the test hook's report: its centre and scale, how many tracks lie in view
// against how many segments are shown, and per open file the window pixel of its first valid
// point with the colour of its segment, and the line colours of all drawn tracks ("#rrggbb"),
// so a check can look for track colour there in the screenshot of the window; the map's
// client area in window pixels ("client": x, y, width, height); and the boxes of the last
// frame's attribution and scale bar in the map's pixels ("attributionBox", "scaleBarBox").
QJsonObject DescribeMap(TrackView& view, const QWidget& window);
