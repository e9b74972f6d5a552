/*
 * Lets the record items take part in painting, editing and clicks on top of Qt's standard
 * delegate. Each entry point looks up the item behind the index; where there is none, as over any
 * model but ReportRecordModel, the standard behaviour stands alone.
 */
#include "baseui/ReportItemDelegate.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>

#include "baseui/ReportControl.h"
#include "baseui/ReportRecordModel.h"

ReportItemDelegate::ReportItemDelegate(ReportControl* control)
    : QStyledItemDelegate(control), m_control(control)
{}

ReportRecordItem* ReportItemDelegate::ItemOf(const QModelIndex& index)
{
    auto* model = qobject_cast<const ReportRecordModel*>(index.model());
    return model ? model->ItemAt(index) : nullptr;
}

void ReportItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    if (ReportRecordItem* item = ItemOf(index)) {
        // The painter is shared by all cells, so what Draw changes must not carry over to the
        // next.
        painter->save();
        item->Draw(*painter, option.rect);
        painter->restore();
    }
}

QWidget* ReportItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    ReportRecordItem* item = ItemOf(index);
    // An item can refuse the edit; a null editor tells the view not to open one.
    if (item && !item->OnBeginEdit())
        return nullptr;
    return QStyledItemDelegate::createEditor(parent, option, index);
}

bool ReportItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                     const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const bool handled = QStyledItemDelegate::editorEvent(event, model, option, index);
    if (event->type() != QEvent::MouseButtonRelease)
        return handled;
    auto* mouse = static_cast<QMouseEvent*>(event);
    ReportRecordItem* item = ItemOf(index);
    // Only a left button released inside the cell counts as a click.
    if (!item || mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->pos()))
        return handled;
    ReportClickArgs args;
    args.control = m_control;
    args.viewport = m_control->GetView()->viewport();
    args.cellRect = option.rect;
    args.point = mouse->pos();
    item->OnClick(args);
    // The base class's answer is returned even after OnClick, so a click does not count as handled
    // on its account.
    return handled;
}
