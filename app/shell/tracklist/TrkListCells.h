#pragma once

#include <functional>

#include <QStyledItemDelegate>

#include "baseui/RecordItems.h"

class QTreeView;

// The name cell of the track list: the check glyph at the left, the row icon and the caption
// (bold on the current path) right of it, and the in-place editor of the name, whose end goes
// to the list's handler with the node's id and the text.
class TrkNameDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    typedef std::function<void(int id, const QString& text)> EditHandler;

    TrkNameDelegate(QObject* list, EditHandler edited);

    // The parts of a name cell: the check glyph, and the caption as drawn with that font.
    static QRect GlyphRect(const QRect& cell);
    static QRect CaptionRect(const QRect& cell, const QFont& font, const QString& caption);
    // The caption's font: the row's own (bold), else the view's.
    static QFont CaptionFont(const QFont& viewFont, const QModelIndex& index);
    // The width a name cell needs to show the glyph, the icon and the whole caption.
    static int CellWidth(const QFont& font, const QString& caption);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // Room for the glyph, the icon and the whole caption.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

private:
    EditHandler m_edited;
};

// The width the usual texts of a column of the track list need in that view: a folder named
// after a long day below its file, a date, a day's duration, a long distance, a large count.
// 0 for the colour column, which has no text.
int UsualCellWidth(const QTreeView& view, int column);

// The colour cell: a swatch 2 pixels inside the cell with a black frame, for segments only.
class TrkColorDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

// The colour of one segment while its popup is open: the colour chosen becomes the segment's
// track colour (GEvent::ATTRS_CHANGED).
class TrkColorRecordItem : public RecordItemColor
{
public:
    explicit TrkColorRecordItem(int id);

    void OnValueChanged(ColorRef color) override;

private:
    int m_id;
};
