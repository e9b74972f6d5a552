/*
 * Measures the text, places a box of that size around the anchor point, then paints from back to
 * front: background, outline, text. GetSize and DrawTextW both rely on the font held in m_font and
 * return an empty result while there is none. The painter's own settings are saved and put back
 * around the drawing.
 */
#include "baseui/GdiplusText.h"

#include <algorithm>
#include <cmath>

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>

namespace {

QColor Opaque(std::uint32_t color)
{
    return QColor::fromRgb(color | 0xFF000000u);
}

}  // namespace

GdiplusText::GdiplusText() = default;

GdiplusText::GdiplusText(const std::wstring& family, int size, std::uint32_t color, int style)
    : m_color(color)
{
    SetFont(family, size, style);
}

GdiplusText::~GdiplusText() = default;

void GdiplusText::SetFont(const std::wstring& family, int size, int style)
{
    // Dropping the old font first means that a size below 1 turns drawing off instead of leaving
    // the previous font in use.
    m_font.reset();
    if (size < 1)
        return;
    auto font = std::make_unique<QFont>(QString::fromStdWString(family));
    font->setPixelSize(size);
    font->setBold((style & Bold) != 0);
    font->setItalic((style & Italic) != 0);
    font->setUnderline((style & Underline) != 0);
    font->setStrikeOut((style & Strikeout) != 0);
    m_font = std::move(font);
}

void GdiplusText::SetFont(const QFont& font)
{
    m_font = std::make_unique<QFont>(font);
}

void GdiplusText::SetColor(std::uint32_t color)
{
    m_color = color;
}

void GdiplusText::SetColor(std::uint32_t color, std::uint32_t outlineColor)
{
    m_color = color;
    m_outlineColor = outlineColor;
}

void GdiplusText::SetRectColor(const QColor& color)
{
    m_boxColor = color;
}

QSizeF GdiplusText::GetSize(QPainter& painter, const std::wstring& text) const
{
    if (!m_font)
        return QSizeF(0, 0);
    // Measuring against the painter's device gives the widths at the resolution the text is drawn
    // with.
    const QFontMetricsF metrics(*m_font, painter.device());
    // A text of several lines is as wide as its widest line.
    const QStringList lines = QString::fromStdWString(text).split(QLatin1Char('\n'));
    double width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    // The first line takes the full height and each further one a line spacing: three lines with
    // height 16 and spacing 18 give 16 + 2 * 18 = 52. An empty text splits into one empty line, so
    // it has width 0 and the height of a line.
    return QSizeF(width, metrics.height() + (lines.size() - 1) * metrics.lineSpacing());
}

QRectF GdiplusText::DrawTextW(QPainter& painter, const std::wstring& text, const QPointF& point,
                              Anchor anchor)
{
    if (!m_font)
        return QRectF();
    const QSizeF size = GetSize(painter, text);
    QRectF box(point.x(), point.y(), std::ceil(size.width()), std::ceil(size.height()));
    // The two nibbles are independent. Anchor 0x12 is right and middle: a 40 x 20 box at the point
    // (100, 50) gets its left edge at 100 - 40 = 60 and its top at 50 - 10.5 = 39.5.
    const int horizontal = anchor & 0x0F;
    const int vertical = anchor & 0xF0;
    if (horizontal == 1)
        box.moveLeft(box.x() - (box.width() + 1) / 2);
    else if (horizontal == 2)
        box.moveLeft(box.x() - box.width());
    if (vertical == 0x10)
        box.moveTop(box.y() - (box.height() + 1) / 2);
    else if (vertical == 0x20)
        box.moveTop(box.y() - box.height());

    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    if (m_box)
        painter.fillRect(box.translated(-1, 0), m_boxColor);
    painter.setFont(*m_font);
    const QString qtext = QString::fromStdWString(text);
    // Lines of several start at the box's left edge.
    const int flags =
        qtext.contains(QLatin1Char('\n')) ? Qt::AlignLeft | Qt::AlignTop : int(Qt::AlignCenter);
    // The outline is the text itself drawn at the nine offsets from -1 to 1 in both directions.
    // The text colour has to follow, since it covers the middle and leaves a one-pixel rim.
    if (m_outline) {
        painter.setPen(Opaque(m_outlineColor));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                painter.drawText(box.translated(dx, dy), flags, qtext);
    }
    painter.setPen(Opaque(m_color));
    painter.drawText(box, flags, qtext);
    painter.restore();
    // With the outline a 40 x 20 box is returned as 42 x 22, so the rim lies inside the result.
    return m_outline ? box.adjusted(-1, -1, 1, 1) : box;
}
