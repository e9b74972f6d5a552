#include "baseui/ItemCellWidth.h"

#include <QAbstractItemView>
#include <QStyle>
#include <QStyleOptionViewItem>

int ItemCellWidth(const QAbstractItemView& view, const QString& text)
{
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.font = view.font();
    option.fontMetrics = view.fontMetrics();
    option.text = text;
    option.features |= QStyleOptionViewItem::HasDisplay;
    return view.style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &view).width();
}
