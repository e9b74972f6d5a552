#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <QColor>
#include <QRectF>
#include <QSizeF>

class QFont;
class QPainter;

// Draws a text anchored at a point, optionally with a one-pixel outline and a box behind it
// (overlays, the legend). The font size is in pixels. Colours are 0x00RRGGBB and are drawn
// opaque whatever their high byte; the box colour keeps its alpha.
class GdiplusText
{
public:
    // Font style flags, combinable.
    enum FontStyle
    {
        Regular = 0,
        Bold = 1,
        Italic = 2,
        Underline = 4,
        Strikeout = 8,
    };
    // Low nibble: 0 left, 1 centre, 2 right; high nibble: 0x00 top, 0x10 middle, 0x20 bottom.
    typedef int Anchor;

    GdiplusText();
    GdiplusText(const std::wstring& family, int size, std::uint32_t color, int style);
    virtual ~GdiplusText();

    GdiplusText(const GdiplusText&) = delete;
    GdiplusText& operator=(const GdiplusText&) = delete;

    // A size below 1 pixel leaves no font.
    void SetFont(const std::wstring& family, int size, int style);
    void SetFont(const QFont& font);
    void SetColor(std::uint32_t color);
    void SetColor(std::uint32_t color, std::uint32_t outlineColor);
    void SetRectColor(const QColor& color);
    void SetOutline(bool on) { m_outline = on; }
    void SetRect(bool on) { m_box = on; }

    // Draws the text and returns its box (grown by a pixel with the outline); an empty box
    // without a font.
    QRectF DrawTextW(QPainter& painter, const std::wstring& text, const QPointF& point,
                     Anchor anchor);
    // The measured size; (0, 0) without a font. Lines split at "\n" stand one below the other,
    // left-aligned.
    QSizeF GetSize(QPainter& painter, const std::wstring& text) const;

private:
    std::unique_ptr<QFont> m_font;
    std::uint32_t m_color = 0;
    std::uint32_t m_outlineColor = 0;
    QColor m_boxColor = QColor(0, 0, 0);
    bool m_outline = false;
    bool m_box = false;
};
