#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <QPoint>

#include "app/mapview/view/CoordTransformI.h"

class TrackPickRecord;

// Unrounded pixel: x, y.
using ExactPixel = std::pair<double, double>;

// Rounds half away from zero, as the transform rounds its pixels.
QPoint RoundPixel(const ExactPixel& pixel);
// The same, faster, for a pixel known to lie within reach of the client area (a clip box).
// Inline, as the next one: the walks over every point of a track call them per point.
inline QPoint RoundInside(const ExactPixel& pixel)
{
    auto round = [](double value) {
        return value >= 0.0 ? static_cast<int>(value + 0.5) : -static_cast<int>(0.5 - value);
    };
    return QPoint(round(pixel.first), round(pixel.second));
}
// Edges count as inside.
inline bool InsideBox(const DoubleBox& box, const ExactPixel& pixel)
{
    return pixel.first >= box[0] && pixel.first <= box[2] && pixel.second >= box[1] &&
           pixel.second <= box[3];
}
// The client rectangle widened by margin pixels on every side: min-x, min-y, max-x, max-y.
DoubleBox WidenedClientBox(const ClientRect& client, double margin);

// Turns a walk over a track's points into the polylines that are visible in the clip box, in
// integer pixels: a piece ends where the track leaves the box and a new one starts where it
// comes back; a point on the pixel of the vertex before it adds none, and neither does one that
// the line from the last vertex to a later point passes within VERTEX_TOLERANCE pixels of (a
// wide antialiased line costs by its vertices, and at a far scale a track has many points per
// pixel of its length). Each finished piece goes to the flush callback (which draws it); the
// buffer is the caller's, reused across pieces. With a pick record, every visible segment and
// every end inside the box is offered to it.
class TrackPolyline
{
public:
    using Flush = std::function<void(const std::vector<QPoint>&)>;
    static constexpr double VERTEX_TOLERANCE = 1.0;

    struct Direction
    {
        double x = 1.0;
        double y = 0.0;
    };

    TrackPolyline(const DoubleBox& clip, std::vector<QPoint>& buffer, Flush flush,
                  TrackPickRecord* pick);

    // The first point of a piece: a point after a break, or the track's first.
    void Start(const ExactPixel& pixel, int index);
    // Inline for the walks over every point of a track: a point on the pixel last appended, with
    // the point before it inside the box too, would only become the last point (which a later
    // clipped segment starts from), so it is skipped here. Not with a pick record, which is
    // offered every segment.
    void Add(const ExactPixel& pixel, int index)
    {
        if (m_onLastPixel && Inside(pixel) && RoundInside(pixel) == m_lastAppended) {
            m_last = pixel;
            m_lastIndex = index;
            return;
        }
        AddSegment(pixel, index);
        m_onLastPixel = !m_pick && !m_points.empty() && Inside(pixel);
    }
    // Draws what is left and forgets the last point: the next call must be Start.
    void Finish();

private:
    bool Inside(const ExactPixel& pixel) const { return InsideBox(m_clip, pixel); }
    void AddSegment(const ExactPixel& pixel, int index);
    void Append(const QPoint& point);
    // Whether the line from the last vertex may still end at point and pass every point since.
    bool Narrow(const QPoint& point);
    void StartSleeve();

    DoubleBox m_clip;
    std::vector<QPoint>& m_points;
    Flush m_flush;
    TrackPickRecord* m_pick;
    // The latest point since the last vertex: it becomes a vertex when the next one no longer
    // fits the sleeve, or when the piece ends there.
    QPoint m_pendingPoint;
    bool m_pending = false;
    // The directions from the last vertex (between two unit vectors, counter-clockwise from
    // right to left) in which a line passes every point since within the tolerance; none while
    // they all lie near the vertex.
    bool m_sleeve = false;
    Direction m_right;
    Direction m_left;
    // How far the farthest of those points lies from the vertex: a point that turns back
    // further than the tolerance ends the sleeve.
    double m_reach = 0.0;
    ExactPixel m_last{0.0, 0.0};
    int m_lastIndex = -1;
    // The point Append was last given: appending it again changes nothing.
    QPoint m_lastAppended;
    // Whether m_last lies inside the box and the piece holds a point, with no pick record.
    bool m_onLastPixel = false;
};
