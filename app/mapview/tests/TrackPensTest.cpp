#include <cmath>
#include <cstdlib>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "app/mapview/TrackPens.h"

namespace {

QImage Blank()
{
    QImage image(60, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

}  // namespace

// The outlined arrowhead covers what the head stroked with a two-pixel round-joined pen would:
// no pixel differs by more than antialiasing does, in any direction of the line.
TEST(TrackPens, ArrowHeadOutlineCoversTheHeadAndOnePixelAround)
{
    const QPointF to(30.3, 29.6);
    for (const QPointF& from : {QPointF(5, 29.6), QPointF(50, 50), QPointF(28, 2), QPointF(7, 41)}) {
        QImage drawn = Blank();
        QImage stroked = Blank();
        {
            QPainter painter(&drawn);
            painter.setRenderHint(QPainter::Antialiasing);
            TrackPens::DrawArrowHeadOutline(painter, from, to, 4.0, Qt::black);
            QPainter reference(&stroked);
            reference.setRenderHint(QPainter::Antialiasing);
            const QPointF direction = to - from;
            const QPointF along = direction * (8.0 / std::hypot(direction.x(), direction.y()));
            const QPointF across(-along.y() / 2.0, along.x() / 2.0);
            QPen pen(Qt::black, 2.0);
            pen.setJoinStyle(Qt::RoundJoin);
            reference.setPen(pen);
            reference.setBrush(Qt::black);
            reference.drawPolygon(QPolygonF({to + across, to + along, to - across}));
        }
        int covered = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const int a = qAlpha(drawn.pixel(x, y));
                const int b = qAlpha(stroked.pixel(x, y));
                EXPECT_LE(std::abs(a - b), 80) << x << "," << y << " from " << from.x();
                covered += a > 128 ? 1 : 0;
            }
        }
        EXPECT_GT(covered, 30);
    }
}
