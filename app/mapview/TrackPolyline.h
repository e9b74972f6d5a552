#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <QPoint>

#include "app/mapview/CoordTransformI.h"

class TrackPickRecord;

// Unrounded pixel: x, y.
using ExactPixel = std::pair<double, double>;

// Rounds half away from zero, as the transform rounds its pixels.
QPoint RoundPixel(const ExactPixel& pixel);
// The same, faster, for a pixel known to lie within reach of the client area (a clip box).
QPoint RoundInside(const ExactPixel& pixel);
// Edges count as inside.
bool InsideBox(const DoubleBox& box, const ExactPixel& pixel);
// The client rectangle widened by margin pixels on every side: min-x, min-y, max-x, max-y.
DoubleBox WidenedClientBox(const ClientRect& client, double margin);

// Turns a walk over a track's points into the polylines that are visible in the clip box, in
// integer pixels: a piece ends where the track leaves the box and a new one starts where it
// comes back; a point on the pixel of the vertex before it adds none. Each finished piece goes
// to the flush callback (which draws it); the buffer is the caller's, reused across pieces.
// With a pick record, every visible segment and every end inside the box is offered to it.
class TrackPolyline
{
public:
    using Flush = std::function<void(const std::vector<QPoint>&)>;

    TrackPolyline(const DoubleBox& clip, std::vector<QPoint>& buffer, Flush flush,
                  TrackPickRecord* pick);

    // The first point of a piece: a point after a break, or the track's first.
    void Start(const ExactPixel& pixel, int index);
    void Add(const ExactPixel& pixel, int index);
    // Draws what is left and forgets the last point: the next call must be Start.
    void Finish();

private:
    bool Inside(const ExactPixel& pixel) const { return InsideBox(m_clip, pixel); }
    void Append(const QPoint& point);

    DoubleBox m_clip;
    std::vector<QPoint>& m_points;
    Flush m_flush;
    TrackPickRecord* m_pick;
    // A vertex next to the last one, appended only when the piece ends there.
    QPoint m_pendingPoint;
    bool m_pending = false;
    ExactPixel m_last{0.0, 0.0};
    int m_lastIndex = -1;
};
