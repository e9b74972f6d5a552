#include <cmath>
#include <cstdlib>
#include <functional>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "app/mapview/tracks/TrackPens.h"

namespace {

constexpr double PEN_WIDTH = 4.0;

QImage Blank()
{
    QImage image(60, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage Paint(const std::function<void(QPainter&)>& draw)
{
    QImage image = Blank();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return image;
}

// The arrow as a flat-ended line of the given width and a head stroked with the given border.
void StrokedArrow(QPainter& painter, const QPointF& from, const QPointF& to, double lineWidth,
                  double border)
{
    QPen line(Qt::black, lineWidth);
    line.setCapStyle(Qt::FlatCap);
    painter.setPen(line);
    painter.drawLine(from, to);
    const QPointF direction = to - from;
    const QPointF along = direction * (2.0 * PEN_WIDTH / std::hypot(direction.x(), direction.y()));
    const QPointF across(-along.y() / 2.0, along.x() / 2.0);
    QPen pen(Qt::black, border);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(border > 0.0 ? pen : QPen(Qt::NoPen));
    painter.setBrush(Qt::black);
    painter.drawPolygon(QPolygonF({to + across, to + along, to - across}));
}

// Pixels whose alpha differs by more than antialiasing may, and pixels more than half covered.
struct Comparison
{
    int off = 0;
    int covered = 0;
};

Comparison Compare(const QImage& drawn, const QImage& expected)
{
    Comparison result;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const int a = qAlpha(drawn.pixel(x, y));
            result.off += std::abs(a - qAlpha(expected.pixel(x, y))) > 80 ? 1 : 0;
            result.covered += a > 128 ? 1 : 0;
        }
    }
    return result;
}

}  // namespace

// An arrow and its outline, each filled as one shape, cover what the line and the head drawn
// apart would (the outline: line two pixels wider, head stroked with a two-pixel round-joined
// pen): no pixel differs by more than antialiasing does, in any direction, long or short.
TEST(TrackPens, ArrowsCoverWhatTheirLineAndHeadWould)
{
    const QPointF to(30.3, 29.6);
    const QPointF froms[] = {{5, 29.6}, {50, 50}, {28, 2}, {7, 41}, {30.8, 29.6}, {29.5, 29.6}};
    for (const QPointF& from : froms) {
        for (bool outline : {false, true}) {
            const QImage drawn = Paint([&](QPainter& painter) {
                if (outline)
                    TrackPens::DrawArrowOutline(painter, from, to, PEN_WIDTH, Qt::black);
                else
                    TrackPens::DrawArrow(painter, from, to, PEN_WIDTH, Qt::black);
            });
            const QImage expected = Paint([&](QPainter& painter) {
                StrokedArrow(painter, from, to, PEN_WIDTH + (outline ? 2.0 : 0.0),
                             outline ? 2.0 : 0.0);
            });
            const Comparison comparison = Compare(drawn, expected);
            EXPECT_EQ(comparison.off, 0) << from.x() << "," << from.y() << " outline " << outline;
            EXPECT_GT(comparison.covered, 20)
                << from.x() << "," << from.y() << " outline " << outline;
        }
    }
}

// The square end of a wide shadow, filled as one shape, covers what a square-capped pen draws.
TEST(TrackPens, SquareEndedLineCoversWhatTheSquareCapWould)
{
    const QPointF to(30.3, 29.6);
    for (const QPointF& from : {QPointF(5, 29.6), QPointF(50, 50), QPointF(28, 2)}) {
        const QImage drawn = Paint([&](QPainter& painter) {
            TrackPens::DrawSquareEndedLine(painter, from, to, 11.0, Qt::black);
        });
        const QImage expected = Paint([&](QPainter& painter) {
            QPen pen(Qt::black, 11.0);
            pen.setCapStyle(Qt::SquareCap);
            painter.setPen(pen);
            painter.drawLine(from, to);
        });
        const Comparison comparison = Compare(drawn, expected);
        EXPECT_EQ(comparison.off, 0) << from.x() << "," << from.y();
        EXPECT_GT(comparison.covered, 200) << from.x() << "," << from.y();
    }
}
