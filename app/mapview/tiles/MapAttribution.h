#pragma once

#include <string>
#include <vector>

#include <QRect>
#include <QRectF>

class MapLayerParamsI;
class QPainter;

// The attribution lines of the layer, the last copyright lowest: each the author and ", " and
// the licence when there is one; none without a layer. While the layer's tiles cannot be
// fetched the map shows none of them, so the one line "Map tiles unavailable: no connection"
// stands in for them.
std::vector<std::wstring> AttributionLines(const MapLayerParamsI* params, bool tilesUnavailable);

// Draws the lines at the bottom right of the clip rectangle, white on a half-transparent grey
// box. Returns the union of the lines' boxes; empty without lines.
QRectF DrawAttribution(QPainter& painter, const QRect& clip,
                       const std::vector<std::wstring>& lines);
