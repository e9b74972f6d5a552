/*
 * Paints the list's pixmaps with QPainter instead of loading them. MakeIcon and MakeGlyph prepare
 * a transparent pixmap and draw on it; RowIcons and CheckGlyph keep the results in function
 * statics and hand out references to them. The first call must come after the Qt application
 * object exists, since a QPixmap needs it.
 */
#include "app/shell/tracklist/TrackListImages.h"

#include <array>
#include <functional>

#include <QPainter>
#include <QPainterPath>

namespace TrackListImages {

namespace {

void DrawFile(QPainter& p)
{
    p.setPen(QColor(70, 70, 70));
    p.setBrush(QColor(250, 250, 245));
    p.drawRect(3, 1, 9, 13);
    p.setPen(QColor(60, 110, 200));
    for (int y = 4; y <= 11; y += 2)
        p.drawLine(5, y, 10, y);
}

void DrawFolder(QPainter& p)
{
    p.setPen(QColor(150, 110, 30));
    p.setBrush(QColor(240, 200, 90));
    p.drawRect(1, 4, 13, 9);
    p.drawRect(1, 2, 5, 2);
}

// A track line whose length says how large the segment is.
void DrawSegment(QPainter& p, int size)
{
    QPainterPath path;
    // Sizes 0, 1 and 2 reach 2, 4.5 and 7 pixels to each side of the centre at 8, so the largest
    // curve runs from x = 1 to 15 and stays inside the icon.
    const double reach = 2.0 + 2.5 * size;
    path.moveTo(8 - reach, 8 + reach / 2);
    path.cubicTo(8 - reach / 3, 8 - reach, 8 + reach / 3, 8 + reach, 8 + reach, 8 - reach / 2);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(200, 40, 40), 2));
    p.drawPath(path);
}

QPixmap MakeIcon(const std::function<void(QPainter&)>& draw)
{
    QPixmap icon(kIconSize, kIconSize);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return icon;
}

QPixmap MakeGlyph(bool grey, bool ticked)
{
    QPixmap glyph(kGlyphSize, kGlyphSize);
    glyph.fill(Qt::transparent);
    QPainter p(&glyph);
    const QColor frame = grey ? QColor(150, 150, 150) : QColor(40, 40, 40);
    p.setPen(frame);
    p.setBrush(grey ? QColor(225, 225, 225) : Qt::white);
    // A one-pixel outline is drawn one pixel wider than the rectangle given, so 11 fills all 12
    // pixels.
    p.drawRect(0, 0, kGlyphSize - 1, kGlyphSize - 1);
    if (ticked) {
        // Switched on only for the slanted tick, which keeps the straight frame sharp.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(grey ? QColor(130, 130, 130) : QColor(20, 20, 20), 1.8));
        p.drawPolyline(QPolygonF({QPointF(2.5, 6), QPointF(5, 8.5), QPointF(9.5, 3)}));
    }
    return glyph;
}

}  // namespace

const std::vector<QPixmap>& RowIcons()
{
    static const std::vector<QPixmap> icons = {
        MakeIcon([](QPainter& p) { DrawFile(p); }),
        MakeIcon([](QPainter& p) { DrawFolder(p); }),
        MakeIcon([](QPainter& p) { DrawSegment(p, 2); }),
        MakeIcon([](QPainter& p) { DrawSegment(p, 1); }),
        MakeIcon([](QPainter& p) { DrawSegment(p, 0); }),
    };
    return icons;
}

const QPixmap& CheckGlyph(int state)
{
    // The order is the state's meaning: 2 and up is grey, odd is ticked, so 3 gives the grey
    // ticked glyph.
    static const std::array<QPixmap, 4> glyphs = {MakeGlyph(false, false), MakeGlyph(false, true),
                                                  MakeGlyph(true, false), MakeGlyph(true, true)};
    static const QPixmap none;
    return state >= 0 && state < 4 ? glyphs[static_cast<size_t>(state)] : none;
}

}  // namespace TrackListImages
