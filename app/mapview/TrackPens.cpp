/*
 * Makes pens and draws the triangular arrow head at the end of a line, either filled or as a
 * thicker silhouette.
 */
#include "app/mapview/TrackPens.h"

#include <cmath>

#include <QPainter>
#include <QPolygonF>

namespace {

// Empty for a line of no length.
QPolygonF ArrowHead(const QPointF& from, const QPointF& to, double penWidth)
{
    const QPointF direction = to - from;
    const double length = std::hypot(direction.x(), direction.y());
    // Written as a negated comparison so that a NaN length is turned away as well.
    if (!(length > 0.0))
        return {};
    // For a line to the right with pen width 3, along is (6, 0) and across (0, 3): the tip lies 6
    // pixels beyond the end, the base corners 3 to either side of it.
    const QPointF along = direction * (2.0 * penWidth / length);
    const QPointF across(-along.y() / 2.0, along.x() / 2.0);
    return QPolygonF({to + across, to + along, to - across});
}

void FillPolygon(QPainter& painter, const QPolygonF& polygon, const QPen& pen, const QColor& color)
{
    if (polygon.isEmpty())
        return;
    painter.setPen(pen);
    painter.setBrush(color);
    painter.drawPolygon(polygon);
    // The brush is put back so that later shapes are not filled; the pen stays changed.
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

void DrawArrowHead(QPainter& painter, const QPointF& from, const QPointF& to, double penWidth,
                   const QColor& color)
{
    FillPolygon(painter, ArrowHead(from, to, penWidth), Qt::NoPen, color);
}

void DrawArrowHeadOutline(QPainter& painter, const QPointF& from, const QPointF& to,
                          double penWidth, const QColor& color)
{
    QPen border(color, 2.0);
    border.setJoinStyle(Qt::RoundJoin);
    FillPolygon(painter, ArrowHead(from, to, penWidth), border, color);
}

}  // namespace TrackPens
