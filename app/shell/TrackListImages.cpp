/*
 * Paints the track list's small pictures in code, so no image files are needed. One function
 * returns a strip of equal cells for the row icons, another a check box picture for a state
 * number. Both paint on first use and keep the result for the life of the program, which means the
 * first call must come after the Qt application object exists, as pixmaps depend on it.
 */
#include "app/shell/TrackListImages.h"

#include <array>

#include <QPainter>
#include <QPainterPath>

namespace TrackListImages {

namespace {

void DrawFile(QPainter& p, int x)
{
    p.setPen(QColor(70, 70, 70));
    p.setBrush(QColor(250, 250, 245));
    p.drawRect(x + 3, 1, 9, 13);
    p.setPen(QColor(60, 110, 200));
    for (int y = 4; y <= 11; y += 2)
        p.drawLine(x + 5, y, x + 10, y);
}

void DrawFolder(QPainter& p, int x)
{
    p.setPen(QColor(150, 110, 30));
    p.setBrush(QColor(240, 200, 90));
    p.drawRect(x + 1, 4, 13, 9);
    p.drawRect(x + 1, 2, 5, 2);
}

// A track line whose length says how large the segment is.
void DrawSegment(QPainter& p, int x, int size)
{
    QPainterPath path;
    // Half the width of the line: sizes 0, 1 and 2 give 2, 4.5 and 7 pixels, so the largest runs
    // from x + 1 to x + 15.
    const double reach = 2.0 + 2.5 * size;
    path.moveTo(x + 8 - reach, 8 + reach / 2);
    path.cubicTo(x + 8 - reach / 3, 8 - reach, x + 8 + reach / 3, 8 + reach, x + 8 + reach,
                 8 - reach / 2);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(200, 40, 40), 2));
    p.drawPath(path);
}

QPixmap MakeStrip()
{
    // Five cells: file, folder, then large, middle and small segment. Callers pick a cell by
    // position, so the order is fixed.
    QPixmap strip(kIconSize * 5, kIconSize);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    DrawFile(p, 0);
    DrawFolder(p, kIconSize);
    DrawSegment(p, 2 * kIconSize, 2);
    DrawSegment(p, 3 * kIconSize, 1);
    DrawSegment(p, 4 * kIconSize, 0);
    return strip;
}

QPixmap MakeGlyph(bool grey, bool ticked)
{
    QPixmap glyph(kGlyphSize, kGlyphSize);
    glyph.fill(Qt::transparent);
    QPainter p(&glyph);
    const QColor frame = grey ? QColor(150, 150, 150) : QColor(40, 40, 40);
    p.setPen(frame);
    p.setBrush(grey ? QColor(225, 225, 225) : Qt::white);
    // One less than the size, because the outline is drawn one pixel past the given width.
    p.drawRect(0, 0, kGlyphSize - 1, kGlyphSize - 1);
    if (ticked) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(grey ? QColor(130, 130, 130) : QColor(20, 20, 20), 1.8));
        p.drawPolyline(QPolygonF({QPointF(2.5, 6), QPointF(5, 8.5), QPointF(9.5, 3)}));
    }
    return glyph;
}

}  // namespace

const QPixmap& RowIconStrip()
{
    static const QPixmap strip = MakeStrip();
    return strip;
}

const QPixmap& CheckGlyph(int state)
{
    // The index is 1 for ticked plus 2 for grey, so state 3 is grey and ticked.
    static const std::array<QPixmap, 4> glyphs = {MakeGlyph(false, false), MakeGlyph(false, true),
                                                  MakeGlyph(true, false), MakeGlyph(true, true)};
    static const QPixmap none;
    return state >= 0 && state < 4 ? glyphs[static_cast<size_t>(state)] : none;
}

}  // namespace TrackListImages
