#pragma once

#include <cstdint>

#include <QPen>
#include <QPoint>
#include <QPointF>

class QPainter;

// Pens and line ends of the track drawing. Colours here are ARGB (0xAARRGGBB).
namespace TrackPens {

QPen MakePen(std::uint32_t argb, int width, Qt::PenJoinStyle join, Qt::PenCapStyle cap);

// A polyline of at least two points in polylines of a few segments that share their ends, for
// a solid pen with round caps: the antialiasing rasteriser slows down far more than in
// proportion on a long wide line, while round caps meeting at a vertex cover what a round join
// there would. Only an opaque pen hides where the pieces overlap.
void DrawPolylineInRuns(QPainter& painter, const QPen& pen, const QPoint* points, int count);

// The arrowhead (and the pointed end of an arrow's shadow) that a line ends in: a filled
// triangle whose base, twice the pen width across, stands on the end and whose tip lies twice
// the pen width beyond it. Nothing for a line of no length.
void DrawArrowHead(QPainter& painter, const QPointF& from, const QPointF& to, double penWidth,
                   const QColor& color);
// A line of the pen's width with square ends (half the width beyond each end), as one filled
// shape: what a square-capped pen draws for one segment. Nothing for no length.
void DrawSquareEndedLine(QPainter& painter, const QPointF& from, const QPointF& to, double penWidth,
                         const QColor& color);
// A line of the pen's width with flat ends, ending in the arrowhead, as one filled shape.
void DrawArrow(QPainter& painter, const QPointF& from, const QPointF& to, double penWidth,
               const QColor& color);
// The outline of that arrow: a pixel wider on every side, except at the line's start.
void DrawArrowOutline(QPainter& painter, const QPointF& from, const QPointF& to, double penWidth,
                      const QColor& color);

}  // namespace TrackPens
