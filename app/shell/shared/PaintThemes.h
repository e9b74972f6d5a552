#pragma once

#include <QColor>
#include <QStyledItemDelegate>

class QPalette;
class QTreeView;

// The colours of the program's property grids: category rows filled with the category colour
// and underlined by a one-pixel gradient, and grid lines blended from two palette colours.
namespace PaintThemes {

constexpr int GRID_LINE_ALPHA = 64;

// Per channel (alpha × top + (255 − alpha) × bottom) / 255, clamped to 0..255; alpha outside
// 0..255 is clamped first.
QColor Blend(const QColor& top, const QColor& bottom, int alpha);
// The highlight blended over the disabled text colour.
QColor GridLineColor(const QPalette& palette);

}  // namespace PaintThemes

// Paints the category rows (top-level rows) of a property grid: the row in the category
// colour (the palette's button colour unless one is set), then a gradient line one pixel high,
// 2 pixels above the row's bottom, from that colour to the base colour. Property rows end in a
// grid line of GridLineColor. The lines lie below the text: a row is that much higher than its
// text needs.
class PropertyGridPaintDelegate : public QStyledItemDelegate
{
public:
    explicit PropertyGridPaintDelegate(QObject* parent = nullptr);

    // Puts a delegate on the grid, which owns it.
    static PropertyGridPaintDelegate* Apply(QTreeView& grid);

    void SetCategoryColor(const QColor& color) { m_category = color; }
    QColor CategoryColor(const QPalette& palette) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // The pixel rows a row keeps below its text for its lines.
    static int LinesBelow(const QModelIndex& index);

    QColor m_category;  // invalid: the palette's
};
