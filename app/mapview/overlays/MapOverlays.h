#pragma once

#include <string>
#include <utility>
#include <vector>

#include <QRect>
#include <QRectF>

#include "app/mapview/view/CoordTransformI.h"
#include "core/UnitsConv.h"

class QPainter;
class SpriteSheet;

// The map's overlays over the tracks, each drawn into the frame's top layer, whose visible
// area is clip. Texts are white; the scale, its bar's label and the frame rate stand on a
// half-transparent grey box, the mouse labels have a dark outline.
namespace MapOverlays {

// The scale text at the bottom right, lifted by raise pixels (the attribution lines); returns
// its box.
QRectF DrawScaleText(QPainter& painter, const QRect& clip, double metresPerPixel,
                     UnitsConv::MeasuringSystem system, double raise);
// The bar at the bottom left in alternating light and dark quarters, framed, its length
// above it, raised above the boxes to keep clear (the attribution, the scale text) where it
// would overlap them in a narrow map; returns its box, empty when no round length fits.
QRectF DrawScaleBar(QPainter& painter, const QRect& clip, double metresPerPixel,
                    UnitsConv::MeasuringSystem system, const std::vector<QRectF>& keepClear = {});
// Four short arms around the centre pixel, light grey, or black over a map.
void DrawCenterCross(QPainter& painter, const QRect& clip, bool showMap);
// The point's speed and time above right of its pixel, and the hover sprite on it; nothing
// for an unknown point.
void DrawPointLabel(QPainter& painter, SpriteSheet& sprites, const CoordTransformI& transform,
                    int track, int index);
// Where the edit tool would insert a point: a small white ring with a black core.
void DrawSegmentMark(QPainter& painter, const std::pair<double, double>& at);
// The names from the track's file down to the track, above right of the pixel.
void DrawTrackLabel(QPainter& painter, int track, const PixelPoint& pixel);
void DrawFrameRate(QPainter& painter, double fps);

}  // namespace MapOverlays
