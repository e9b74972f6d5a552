#include "app/mapview/tracks/TrackPens.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QVarLengthArray>

#include "app/mapview/tracks/DirectFills.h"
#include "app/mapview/tracks/PixelLength.h"

namespace {

// The corners of an arrow's shapes, kept off the heap: a frame draws thousands of arrows.
using Shape = QVarLengthArray<QPointF, 16>;

// Empty for a line of no length.
Shape ArrowHead(const QPointF& from, const QPointF& to, double penWidth)
{
    const QPointF direction = to - from;
    const double length = PixelLength(direction);
    if (!(length > 0.0))
        return {};
    const QPointF along = direction * (2.0 * penWidth / length);
    const QPointF across(-along.y() / 2.0, along.x() / 2.0);
    return Shape({to + across, to + along, to - across});
}

// The unit vector across the line from 'from' to 'to', on the side of an arrowhead's first
// corner.
QPointF Across(const QPointF& from, const QPointF& to)
{
    const QPointF direction = to - from;
    return QPointF(-direction.y(), direction.x()) / PixelLength(direction);
}

QPointF UnitNormal(const QPointF& from, const QPointF& to)
{
    const QPointF edge = to - from;
    return QPointF(edge.y(), -edge.x()) / PixelLength(edge);
}

// The polygon widened by radius on every side, its corners rounded by three points each (the
// shape a pen of twice the radius with round joins would add, to a small fraction of a pixel).
Shape Widened(const Shape& polygon, double radius)
{
    const int count = polygon.size();
    double area = 0.0;
    for (int i = 0; i < count; ++i) {
        const QPointF& a = polygon[i];
        const QPointF& b = polygon[(i + 1) % count];
        area += a.x() * b.y() - b.x() * a.y();
    }
    // The sign of the area tells on which side of its edges the polygon's outside lies.
    const double outward = area > 0.0 ? radius : -radius;
    Shape widened;
    widened.reserve(3 * count);
    for (int i = 0; i < count; ++i) {
        const QPointF& before = polygon[(i + count - 1) % count];
        const QPointF& corner = polygon[i];
        const QPointF& after = polygon[(i + 1) % count];
        const QPointF in = UnitNormal(before, corner);
        const QPointF out = UnitNormal(corner, after);
        QPointF middle = in + out;
        const double length = PixelLength(middle);
        middle = length > 0.0 ? middle / length : in;
        widened << corner + in * outward << corner + middle * outward << corner + out * outward;
    }
    return widened;
}

// On a line this thin a round join adds no more than a sliver of a pixel at a sharp turn.
constexpr double MAX_BEVEL_WIDTH = 2.0;

// Where the pen's line may be drawn by our own fills: solid, opaque, with round caps, and
// round joins or thin enough that its joins do not show.
std::optional<DirectFills::Target> DirectTarget(const QPainter& painter, const QPen& pen)
{
    if (pen.style() != Qt::SolidLine || pen.brush().style() != Qt::SolidPattern ||
        pen.isCosmetic() || pen.capStyle() != Qt::RoundCap || !(pen.widthF() > 0.0))
        return std::nullopt;
    if (pen.joinStyle() != Qt::RoundJoin && pen.widthF() > MAX_BEVEL_WIDTH)
        return std::nullopt;
    return DirectFills::TargetOf(painter, pen.color());
}

void FillPolygon(QPainter& painter, const Shape& polygon, const QPen& pen, const QColor& color)
{
    if (polygon.isEmpty())
        return;
    const int count = static_cast<int>(polygon.size());
    if (pen.style() == Qt::NoPen) {
        const std::optional<DirectFills::Target> target = DirectFills::TargetOf(painter, color);
        if (target && DirectFills::FillPolygon(*target, color.rgba(), polygon.constData(), count))
            return;
    }
    painter.setPen(pen);
    painter.setBrush(color);
    painter.drawPolygon(polygon.constData(), count);
    painter.setBrush(Qt::NoBrush);
}

}  // namespace

namespace TrackPens {

QPen MakePen(std::uint32_t argb, int width, Qt::PenJoinStyle join, Qt::PenCapStyle cap)
{
    QPen pen(QColor::fromRgba(argb), width);
    pen.setJoinStyle(join);
    pen.setCapStyle(cap);
    return pen;
}

void DrawPolylineInRuns(QPainter& painter, const QPen& pen, const QPoint* points, int count)
{
    constexpr int RUN_SEGMENTS = 8;
    painter.setPen(pen);
    if (const std::optional<DirectFills::Target> target = DirectTarget(painter, pen)) {
        DirectFills::StrokeRoundPolyline(*target, pen.color().rgba(), pen.widthF(), points, count);
        return;
    }
    for (int first = 0; first + 1 < count; first += RUN_SEGMENTS)
        painter.drawPolyline(points + first, std::min(RUN_SEGMENTS + 1, count - first));
}

void DrawArrowHead(QPainter& painter, const QPointF& from, const QPointF& to, double penWidth,
                   const QColor& color)
{
    FillPolygon(painter, ArrowHead(from, to, penWidth), Qt::NoPen, color);
}

void DrawSquareEndedLine(QPainter& painter, const QPointF& from, const QPointF& to, double penWidth,
                         const QColor& color)
{
    const QPointF direction = to - from;
    const double length = PixelLength(direction);
    if (!(length > 0.0))
        return;
    const QPointF along = direction * (penWidth / 2.0 / length);
    const QPointF side(-along.y(), along.x());
    FillPolygon(
        painter,
        Shape({from - along + side, to + along + side, to + along - side, from - along - side}),
        Qt::NoPen, color);
}

void DrawArrow(QPainter& painter, const QPointF& from, const QPointF& to, double penWidth,
               const QColor& color)
{
    const Shape head = ArrowHead(from, to, penWidth);
    if (head.isEmpty())
        return;
    const QPointF side = Across(from, to) * (penWidth / 2.0);
    // The head's base corners lie further out than the line's edges.
    FillPolygon(painter,
                Shape({from + side, to + side, head[0], head[1], head[2], to - side, from - side}),
                Qt::NoPen, color);
}

void DrawArrowOutline(QPainter& painter, const QPointF& from, const QPointF& to, double penWidth,
                      const QColor& color)
{
    const Shape head = ArrowHead(from, to, penWidth);
    if (head.isEmpty())
        return;
    // The widened head begins with its base corner on the positive side, one pixel behind the
    // base, and ends with the other; the line, a pixel wider on each side, joins it there.
    const Shape widened = Widened(head, 1.0);
    const QPointF direction = to - from;
    const double length = PixelLength(direction);
    if (length <= 1.0) {
        FillPolygon(painter, widened, Qt::NoPen, color);
        return;
    }
    const QPointF side = Across(from, to) * (penWidth / 2.0 + 1.0);
    const QPointF end = to - direction / length;
    Shape arrow({from + side, end + side});
    arrow.append(widened.constData(), widened.size());
    arrow.append(end - side);
    arrow.append(from - side);
    FillPolygon(painter, arrow, Qt::NoPen, color);
}

}  // namespace TrackPens
