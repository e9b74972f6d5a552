#pragma once

#include <QStyledItemDelegate>

class ReportControl;
class ReportRecordItem;

// Lets the record items of the default model draw themselves, take clicks and guard their
// in-place edits; cells of other models are drawn and edited the plain way.
class ReportItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ReportItemDelegate(ReportControl* control);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    static ReportRecordItem* ItemOf(const QModelIndex& index);

    ReportControl* m_control;
};
