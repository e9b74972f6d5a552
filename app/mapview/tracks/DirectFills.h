#pragma once

#include <cstdint>
#include <optional>

#include <QPoint>
#include <QPointF>

class DashCutter;
class QColor;
class QImage;
class QPainter;

// Antialiased fills of our own, written straight into the image a painter draws on. Qt's
// stroker and path rasteriser cost a few microseconds per small wide line or polygon, and a
// frame of tracks draws tens of thousands of them; these fills cost a fraction of that for the
// small shapes a track is made of.
namespace DirectFills {

struct Target
{
    QImage* image = nullptr;
    QPointF offset;  // added to the painter's coordinates to reach the image's pixels
};

// The painter's image when the fills below draw what the painter would: an active painter on an
// ARGB32_Premultiplied image of its own (not shared), antialiased, source-over at full opacity,
// without clipping, moved at most by a translation, and an opaque colour. Otherwise none, and
// the caller draws through the painter.
std::optional<Target> TargetOf(const QPainter& painter, const QColor& color);

// A polyline of at least two points in the opaque colour, width wide, with round caps and round
// joins (the union of round-ended segments).
void StrokeRoundPolyline(const Target& target, std::uint32_t argb, double width,
                         const QPoint* points, int count);

// The dashes that the cutter makes of a polyline (of at least one point), each stroked as above;
// the cutter's inset is half the width, so the round ends stay within the flat-ended dashes.
void StrokeRoundDashes(const Target& target, std::uint32_t argb, double width, const QPoint* points,
                       int count, DashCutter& cutter);

// A polygon without self-intersections in the opaque colour; false, having drawn nothing, for
// one too large for a small window (the painter draws those).
bool FillPolygon(const Target& target, std::uint32_t argb, const QPointF* points, int count);

}  // namespace DirectFills
