/*
 * Blends the grid colours and paints the rows of a property grid. sizeHint and paint both take the
 * space for the lines from LinesBelow; if they disagreed, the lines would cut into the text or
 * leave a gap.
 */
#include "app/shell/shared/PaintThemes.h"

#include <algorithm>

#include <QLinearGradient>
#include <QPainter>
#include <QPalette>
#include <QTreeView>

namespace {

int BlendChannel(int top, int bottom, int alpha)
{
    // Integer division drops the fraction: top 200 over bottom 100 at alpha 64 gives (12800 +
    // 19100) / 255 = 125.
    return std::clamp((alpha * top + (255 - alpha) * bottom) / 255, 0, 255);
}

}  // namespace

QColor PaintThemes::Blend(const QColor& top, const QColor& bottom, int alpha)
{
    alpha = std::clamp(alpha, 0, 255);
    return QColor(BlendChannel(top.red(), bottom.red(), alpha),
                  BlendChannel(top.green(), bottom.green(), alpha),
                  BlendChannel(top.blue(), bottom.blue(), alpha));
}

QColor PaintThemes::GridLineColor(const QPalette& palette)
{
    // The palette groups are fixed, so the line keeps its colour when the window loses focus or is
    // disabled.
    return Blend(palette.color(QPalette::Active, QPalette::Highlight),
                 palette.color(QPalette::Disabled, QPalette::Text), GRID_LINE_ALPHA);
}

PropertyGridPaintDelegate::PropertyGridPaintDelegate(QObject* parent) : QStyledItemDelegate(parent)
{}

PropertyGridPaintDelegate* PropertyGridPaintDelegate::Apply(QTreeView& grid)
{
    // A view does not take ownership of its delegate, so the grid is passed as parent to free it.
    auto* delegate = new PropertyGridPaintDelegate(&grid);
    grid.setItemDelegate(delegate);
    return delegate;
}

QColor PropertyGridPaintDelegate::CategoryColor(const QPalette& palette) const
{
    return m_category.isValid() ? m_category : palette.color(QPalette::Button);
}

QSize PropertyGridPaintDelegate::sizeHint(const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    return QStyledItemDelegate::sizeHint(option, index) + QSize(0, LinesBelow(index));
}

int PropertyGridPaintDelegate::LinesBelow(const QModelIndex& index)
{
    // A property row needs one pixel row for its grid line. A category row needs three: the
    // gradient line and the two rows of plain fill under it.
    return index.parent().isValid() ? 1 : 3;
}

void PropertyGridPaintDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    // The text keeps its full height above the lines, so that underscores and descenders show.
    QStyleOptionViewItem text(option);
    // QRect's bottom is the last pixel row inside the rectangle. A category row 23 high from 0 has
    // bottom 22: text takes 0 to 19, the gradient lies at 20, and 21 and 22 stay plain.
    text.rect.setBottom(option.rect.bottom() - LinesBelow(index));
    if (index.parent().isValid()) {
        QStyledItemDelegate::paint(painter, text, index);
        painter->fillRect(QRect(option.rect.left(), option.rect.bottom(), option.rect.width(), 1),
                          PaintThemes::GridLineColor(option.palette));
        return;
    }
    const QColor fill = CategoryColor(option.palette);
    // The fill covers the full row and comes first, since it would paint over the text and the
    // gradient.
    painter->fillRect(option.rect, fill);
    initStyleOption(&text, index);
    text.backgroundBrush = Qt::NoBrush;
    QStyledItemDelegate::paint(painter, text, index);
    const int y = option.rect.bottom() - 2;
    QLinearGradient gradient(option.rect.left(), y, option.rect.right(), y);
    gradient.setColorAt(0, fill);
    gradient.setColorAt(1, option.palette.color(QPalette::Base));
    painter->fillRect(QRect(option.rect.left(), y, option.rect.width(), 1), gradient);
}
