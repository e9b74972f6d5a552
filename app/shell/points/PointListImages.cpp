/*
 * Paints the point list's status icons into one transparent strip, one 16-pixel slot for each
 * PointListCells::Icon value. Each helper takes the icon number as its slot and derives its x
 * offset from it, so the enum alone fixes the picture order.
 */
#include "app/shell/points/PointListImages.h"

#include <QPainter>

#include "app/shell/points/PointListCells.h"

namespace {

constexpr int kSize = 16;

void Ball(QPainter& painter, int slot, const QColor& color)
{
    const QRectF box(slot * kSize + 4, 4, 8, 8);
    QRadialGradient shade(box.center() - QPointF(1.5, 1.5), 5);
    shade.setColorAt(0, color.lighter(170));
    shade.setColorAt(1, color);
    painter.setPen(QPen(color.darker(140), 1));
    painter.setBrush(shade);
    painter.drawEllipse(box);
}

// A pole with a cloth; chequered cloths alternate the colour with white.
void Flag(QPainter& painter, int slot, const QColor& color, bool chequered)
{
    // The cloth starts at x + 4, right beside the pole at x + 3, and ends inside the 16-pixel
    // slot.
    const int x = slot * kSize;
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    painter.drawLine(x + 3, 2, x + 3, 14);
    const QRect cloth(x + 4, 2, 9, 6);
    if (!chequered) {
        painter.fillRect(cloth, color);
        return;
    }
    painter.fillRect(cloth, Qt::white);
    // Two rows of three 3-pixel squares fill the 9 by 6 cloth exactly.
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            if ((row + column) % 2 == 0)
                painter.fillRect(cloth.x() + column * 3, cloth.y() + row * 3, 3, 3, color);
    painter.setPen(QPen(color, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(cloth.adjusted(0, 0, -1, -1));
}

}  // namespace

QPixmap MakePointStatusStrip()
{
    using namespace PointListCells;
    // The width must cover the highest Icon value, 5, hence six slots.
    QPixmap strip(kSize * 6, kSize);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor grey(0xA0, 0xA0, 0xA0);
    Ball(painter, ICON_FILTERED, grey);
    Ball(painter, ICON_VALID, QColor(0x20, 0x60, 0xE0));
    // Flags are drawn unsmoothed, so their one-pixel lines stay crisp.
    painter.setRenderHint(QPainter::Antialiasing, false);
    Flag(painter, ICON_FIRST, QColor(0x20, 0xA0, 0x30), false);
    Flag(painter, ICON_LAST, Qt::black, true);
    Flag(painter, ICON_FILTERED_FIRST, grey, false);
    Flag(painter, ICON_FILTERED_LAST, grey, true);
    return strip;
}
