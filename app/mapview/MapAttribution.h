#pragma once

#include <QRect>
#include <QRectF>

class MapLayerParamsI;
class QPainter;

// Draws the layer's attribution lines at the bottom right of the clip rectangle, the last
// copyright lowest, each line the author and ", " and the licence when there is one, white on
// a half-transparent grey box. Returns the union of the lines' boxes; empty without a layer or
// copyrights.
QRectF DrawAttribution(QPainter& painter, const QRect& clip, const MapLayerParamsI* params);
