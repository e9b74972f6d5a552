/*
 * Asks the view's style for the size of an item built by hand, so no model or index is needed.
 */
#include "baseui/ItemCellWidth.h"

#include <QAbstractItemView>
#include <QStyle>
#include <QStyleOptionViewItem>

int ItemCellWidth(const QAbstractItemView& view, const QString& text)
{
    return ItemCellWidth(view, text, view.font());
}

int ItemCellWidth(const QAbstractItemView& view, const QString& text, const QFont& font)
{
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.font = font;
    option.fontMetrics = QFontMetrics(font);
    option.text = text;
    // The style counts the text into the size when this flag is set.
    option.features |= QStyleOptionViewItem::HasDisplay;
    return view.style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &view).width();
}
