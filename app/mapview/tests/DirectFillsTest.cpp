#include <cstdlib>
#include <functional>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QPolygonF>

#include <gtest/gtest.h>

#include "app/mapview/tracks/DashCutter.h"
#include "app/mapview/tracks/DirectFills.h"

namespace {

constexpr QRgb COLOR = 0xFF2080F0;

QImage Paint(const std::function<void(QPainter&)>& draw, int size = 80)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(0xFF606060);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return image;
}

// Pixels whose channels differ by more than antialiasing may (an inner corner's pixel, which
// each of two pieces covers half, is united as half covered; Qt's round joins bulge a little),
// and pixels in the colour.
struct Comparison
{
    int off = 0;
    int full = 0;
};

Comparison Compare(const QImage& drawn, const QImage& expected)
{
    Comparison result;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb a = drawn.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            const int difference =
                std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                          std::abs(qBlue(a) - qBlue(b))});
            result.off += difference > 80 ? 1 : 0;
            result.full += a == COLOR ? 1 : 0;
        }
    }
    return result;
}

}  // namespace

// A polyline filled by our own code covers what Qt's round-capped, round-joined pen would, for
// thin and wide lines, sharp turns and a reversal, a segment longer than one piece, points off the
// image's edge and a painter moved by a translation.
TEST(DirectFills, RoundPolylineCoversWhatTheRoundPenWould)
{
    struct Case
    {
        double width;
        std::vector<QPoint> points;
        QPoint shift;
    };
    const Case cases[] = {
        {2, {{5, 5}, {70, 12}, {20, 40}, {22, 41}}, {0, 0}},
        {4, {{10, 70}, {11, 70}, {40, 3}, {75, 60}, {40, 60}}, {0, 0}},
        {11, {{-5, 30}, {60, 30}, {60, 85}}, {0, 0}},
        {6, {{0, 0}, {50, 40}, {10, 60}}, {7, -3}},
        {6, {{10, 50}, {70, 50}, {20, 50}, {20, 20}}, {0, 0}},
    };
    for (const Case& test : cases) {
        const int count = static_cast<int>(test.points.size());
        QPen pen(QColor::fromRgba(COLOR), test.width);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        const QImage drawn = Paint([&](QPainter& painter) {
            painter.translate(test.shift);
            const auto target = DirectFills::TargetOf(painter, pen.color());
            ASSERT_TRUE(target);
            DirectFills::StrokeRoundPolyline(*target, COLOR, test.width, test.points.data(), count);
        });
        const QImage expected = Paint([&](QPainter& painter) {
            painter.translate(test.shift);
            painter.setPen(pen);
            painter.drawPolyline(test.points.data(), count);
        });
        const Comparison comparison = Compare(drawn, expected);
        EXPECT_EQ(comparison.off, 0) << "width " << test.width;
        EXPECT_GT(comparison.full, 0) << "width " << test.width;
    }
}

// Dashes laid down by our fills fall where Qt's dash-dot pen of flat ends puts them, along a
// straight line, around corners, and on a line of one point.
TEST(DirectFills, DashesFallWhereTheDashedPenPutsThem)
{
    constexpr int WIDTH = 2;
    const std::vector<std::vector<QPoint>> lines = {
        {{5, 10}, {75, 10}}, {{5, 70}, {40, 20}, {42, 60}, {75, 30}}, {{40, 40}}};
    for (const std::vector<QPoint>& line : lines) {
        const int count = static_cast<int>(line.size());
        QPen pen(QColor::fromRgba(COLOR), WIDTH, Qt::DashDotLine, Qt::FlatCap, Qt::BevelJoin);
        const QImage drawn = Paint([&](QPainter& painter) {
            const auto target = DirectFills::TargetOf(painter, pen.color());
            ASSERT_TRUE(target);
            DashCutter cutter({4.0 * WIDTH, 2.0 * WIDTH, 1.0 * WIDTH, 2.0 * WIDTH}, WIDTH / 2.0);
            DirectFills::StrokeRoundDashes(*target, COLOR, WIDTH, line.data(), count, cutter);
        });
        const QImage expected = Paint([&](QPainter& painter) {
            painter.setPen(pen);
            if (count == 1)
                painter.drawPoint(line[0]);
            else
                painter.drawPolyline(line.data(), count);
        });
        const Comparison comparison = Compare(drawn, expected);
        // A round end rounds off the corners of a flat one, and a corner of the line bends a
        // dash otherwise than the pen's join: a pixel or two.
        EXPECT_LE(comparison.off, 2) << count << " points";
        if (count > 1)
            EXPECT_GT(comparison.full, 0) << count << " points";
        EXPECT_GT(Compare(drawn, Paint([](QPainter&) {})).off, comparison.off);
    }
}

// A polygon with a concave corner fills as Qt fills it; one larger than a small window is
// left to the painter.
TEST(DirectFills, PolygonFillsAsThePainterWouldOrDeclines)
{
    const QPolygonF polygon({{5.5, 5}, {70, 20.3}, {30, 30}, {60, 70}, {8, 50}});
    const QImage drawn = Paint([&](QPainter& painter) {
        const auto target = DirectFills::TargetOf(painter, QColor::fromRgba(COLOR));
        ASSERT_TRUE(target);
        EXPECT_TRUE(
            DirectFills::FillPolygon(*target, COLOR, polygon.constData(), int(polygon.size())));
    });
    const QImage expected = Paint([&](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(COLOR));
        painter.drawPolygon(polygon);
    });
    const Comparison comparison = Compare(drawn, expected);
    EXPECT_EQ(comparison.off, 0);
    EXPECT_GT(comparison.full, 500);

    const QImage large = Paint(
        [&](QPainter& painter) {
            const auto target = DirectFills::TargetOf(painter, QColor::fromRgba(COLOR));
            ASSERT_TRUE(target);
            const QPointF square[] = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
            EXPECT_FALSE(DirectFills::FillPolygon(*target, COLOR, square, 4));
        },
        20);
    EXPECT_EQ(large.pixel(10, 10), 0xFF606060u);
}

// Where the painter would draw otherwise than our fills, they stand aside.
TEST(DirectFills, TargetOnlyWhereTheFillsDrawWhatThePainterWould)
{
    using Setup = std::function<void(QPainter&)>;
    const struct
    {
        const char* name;
        Setup setup;
        QColor color;
        bool expected;
    } cases[] = {
        {"plain", [](QPainter&) {}, QColor::fromRgba(COLOR), true},
        {"translucent colour", [](QPainter&) {}, QColor::fromRgba(0x80FF0000), false},
        {"no antialiasing", [](QPainter& p) { p.setRenderHint(QPainter::Antialiasing, false); },
         QColor::fromRgba(COLOR), false},
        {"clipped", [](QPainter& p) { p.setClipRect(0, 0, 10, 10); }, QColor::fromRgba(COLOR),
         false},
        {"scaled", [](QPainter& p) { p.scale(2, 2); }, QColor::fromRgba(COLOR), false},
        {"half opacity", [](QPainter& p) { p.setOpacity(0.5); }, QColor::fromRgba(COLOR), false},
        {"source mode", [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Source); },
         QColor::fromRgba(COLOR), false},
    };
    for (const auto& test : cases) {
        Paint([&](QPainter& painter) {
            test.setup(painter);
            EXPECT_EQ(DirectFills::TargetOf(painter, test.color).has_value(), test.expected)
                << test.name;
        });
    }
    // Another format and a device that is no image.
    QImage rgb(10, 10, QImage::Format_RGB32);
    QPainter rgbPainter(&rgb);
    rgbPainter.setRenderHint(QPainter::Antialiasing);
    EXPECT_FALSE(DirectFills::TargetOf(rgbPainter, QColor::fromRgba(COLOR)));
    QPicture picture;
    QPainter picturePainter(&picture);
    picturePainter.setRenderHint(QPainter::Antialiasing);
    EXPECT_FALSE(DirectFills::TargetOf(picturePainter, QColor::fromRgba(COLOR)));
}
