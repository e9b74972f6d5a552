/*
 * Draws and measures the cells of the track list and passes on an edited name or a chosen colour.
 * The layout of a name cell rests on GlyphRect: CaptionLeft is derived from it, and the painting,
 * the caption's rectangle, the editor's place and the width calculations are derived from those
 * two, so a change of spacing moves them together. An edited name goes with its node's id to the
 * handler given at construction, while a chosen colour is written straight to the tracks state.
 */
#include "app/shell/tracklist/TrkListCells.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QTreeView>

#include "app/document/tree/TracksStateHolderImpl.h"
#include "app/shell/tracklist/TrackListImages.h"
#include "app/shell/tracklist/TrackTreeModel.h"
#include "baseui/ItemCellWidth.h"
#include "core/Locale.h"
#include "core/Time.h"

namespace {

// Pixels between the glyph and the icon, and again between the icon and the caption.
constexpr int kGap = 3;

// The item's background, selection and focus as the style draws them, without its content.
void DrawBackground(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // The text and icon are emptied and their feature flags cleared on a copy, so that the style
    // does not draw content which the delegates then draw themselves in other places.
    QStyleOptionViewItem plain = option;
    plain.index = index;
    plain.text.clear();
    plain.icon = QIcon();
    plain.features &= ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration);
    const QWidget* widget = option.widget;
    // An option may come without a widget; the application's style then does the drawing.
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, widget);
}

// Where the caption and its editor start: right of the glyph and the icon.
int CaptionLeft(const QRect& cell)
{
    // QRect::right() is the last pixel inside the rectangle (left + width - 1), hence the + 1 to
    // reach the first pixel past the glyph.
    return TrkNameDelegate::GlyphRect(cell).right() + 1 + kGap + TrackListImages::kIconSize + kGap;
}

}  // namespace

TrkNameDelegate::TrkNameDelegate(QObject* list, EditHandler edited)
    : QStyledItemDelegate(list), m_edited(std::move(edited))
{}

QRect TrkNameDelegate::GlyphRect(const QRect& cell)
{
    const int size = TrackListImages::kGlyphSize;
    // Centres the glyph vertically. An odd remainder goes below: with 3 spare pixels, 1 is above
    // and 2 are below.
    return QRect(cell.left() + 2, cell.top() + (cell.height() - size) / 2, size, size);
}

QFont TrkNameDelegate::CaptionFont(const QFont& viewFont, const QModelIndex& index)
{
    const QVariant own = index.data(Qt::FontRole);
    return own.isValid() ? own.value<QFont>() : viewFont;
}

QRect TrkNameDelegate::CaptionRect(const QRect& cell, const QFont& font, const QString& caption)
{
    const int left = CaptionLeft(cell);
    const int width = QFontMetrics(font).horizontalAdvance(caption) + 4;
    // The caption takes the width it needs or what the cell has left, whichever is less. If it
    // starts at 40 in a cell 100 wide, 60 pixels remain, so a caption needing 84 gets 60. A cell
    // that ends before the caption's start would give a negative width, which becomes 0.
    return QRect(left, cell.top(), std::max(0, std::min(width, cell.right() + 1 - left)),
                 cell.height());
}

void TrkNameDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const
{
    DrawBackground(painter, option, index);
    painter->save();
    // Glyph and icon have fixed sizes, so in a narrow column they would spill into the next cell
    // without the clip. The save and restore around it keep clip, font and pen from leaking into
    // the cells painted next.
    painter->setClipRect(option.rect);
    const QRect glyph = GlyphRect(option.rect);
    painter->drawPixmap(glyph.topLeft(), TrackListImages::CheckGlyph(
                                             index.data(TrackTreeModel::CHECK_ROLE).toInt()));
    const QVariant icon = index.data(Qt::DecorationRole);
    // A row without a pixmap leaves the icon's place blank; the caption does not move left, so
    // captions on the same level stay aligned.
    if (icon.canConvert<QPixmap>()) {
        const int top = option.rect.top() + (option.rect.height() - TrackListImages::kIconSize) / 2;
        painter->drawPixmap(glyph.right() + 1 + kGap, top, icon.value<QPixmap>());
    }
    const QString caption = index.data(Qt::DisplayRole).toString();
    const QFont font = CaptionFont(option.font, index);
    const bool selected = option.state & QStyle::State_Selected;
    painter->setFont(font);
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    // The rectangle is 4 wider than the text, so after this inset 2 pixels remain on the right and
    // a caption that fits is not elided.
    const QRect text = CaptionRect(option.rect, font, caption).adjusted(2, 0, 0, 0);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      QFontMetrics(font).elidedText(caption, Qt::ElideRight, text.width()));
    painter->restore();
}

QSize TrkNameDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Only the height of the base class's answer is kept, as its width knows nothing of this
    // cell's own layout.
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setWidth(
        CellWidth(CaptionFont(option.font, index), index.data(Qt::DisplayRole).toString()));
    return size;
}

// An empty QRect has its left edge at 0, so CaptionLeft gives the plain offset of the caption from
// the cell's edge.
int TrkNameDelegate::CellWidth(const QFont& font, const QString& caption)
{
    // The caption's rectangle is 4 wider than its text, which starts 2 into it.
    return CaptionLeft(QRect()) + QFontMetrics(font).horizontalAdvance(caption) + 4;
}

QWidget* TrkNameDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                       const QModelIndex&) const
{
    auto* editor = new QLineEdit(parent);
    editor->setObjectName(QStringLiteral("track-name-editor"));
    editor->setFrame(false);
    return editor;
}

void TrkNameDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line)
        return;
    // The editor starts from the model's edit text, which has a role of its own apart from the
    // displayed caption.
    line->setText(index.data(TrackTreeModel::EDIT_TEXT_ROLE).toString());
    line->selectAll();
    // Passing true keeps the selection while the cursor goes to the end, so typing replaces the
    // whole name.
    line->end(true);
}

void TrkNameDelegate::setModelData(QWidget* editor, QAbstractItemModel*,
                                   const QModelIndex& index) const
{
    // The model is left alone: the handler gets the node's id and the text, even if the text is
    // unchanged or empty. The handler must be set, since calling an empty std::function throws.
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        m_edited(index.data(TrackTreeModel::ID_ROLE).toInt(), line->text());
}

void TrkNameDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                           const QModelIndex&) const
{
    QRect rect = option.rect;
    // setLeft moves only the left edge, so the editor runs to the cell's right end and the glyph
    // and icon stay visible beside it.
    rect.setLeft(CaptionLeft(option.rect));
    editor->setGeometry(rect);
}

int UsualCellWidth(const QTreeView& view, int column)
{
    // Long names of a day and a month, and wide digits.
    const Time day(2000, 9, 27, 23, 58, 59, 0);
    // The dates of the current file's row are bold.
    QFont bold = view.font();
    bold.setBold(true);
    switch (column) {
        case TrackTreeModel::NAME: {
            const QString folder = QString::fromStdWString(Locale::GetDateString(day, false));
            // The tree's indentation takes its room from this column too, so two levels of it are
            // added to the cell's own width.
            return 2 * view.indentation() + TrkNameDelegate::CellWidth(view.font(), folder);
        }
        case TrackTreeModel::START:
        case TrackTreeModel::FINISH: {
            return ItemCellWidth(view, QString::fromStdWString(Locale::GetDateString(day, true)),
                                 bold);
        }
        case TrackTreeModel::DURATION:
            // 86399 seconds are 23 hours, 59 minutes and 59 seconds, one second short of a full
            // day.
            return ItemCellWidth(view, QString::fromStdWString(TrackRowTexts::DurationText(86399)));
        case TrackTreeModel::DISTANCE:
            return ItemCellWidth(view, QString::fromStdWString(Locale::GetDoubleString(8888.8, 1)));
        case TrackTreeModel::POINTS:
            return ItemCellWidth(view, QString::fromStdWString(Locale::GetIntString(888888)));
        default:
            return 0;
    }
}

void TrkColorDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    DrawBackground(painter, option, index);
    const QVariant color = index.data(TrackTreeModel::COLOR_ROLE);
    const QRect swatch = option.rect.adjusted(2, 2, -2, -2);
    // The background is already drawn, so a row without a colour still shows its selection. A cell
    // 4 pixels or less in width or height leaves no swatch after the inset.
    if (!color.isValid() || swatch.isEmpty())
        return;
    painter->save();
    painter->fillRect(swatch, ColorRefs::ToQColor(color.toUInt()));
    painter->setPen(Qt::black);
    painter->setBrush(Qt::NoBrush);
    // A one-pixel outline covers one pixel more than the rectangle's width and height. For a
    // swatch 10 wide the rectangle is 9 wide, and the frame falls on its outermost pixels.
    painter->drawRect(swatch.adjusted(0, 0, -1, -1));
    painter->restore();
}

TrkColorRecordItem::TrkColorRecordItem(int id) : RecordItemColor(0xC0C0C0), m_id(id) {}

void TrkColorRecordItem::OnValueChanged(ColorRef color)
{
    RecordItemColor::OnValueChanged(color);
    // The colour is written to the node as soon as the value changes; this class has no separate
    // step of confirming it.
    TracksStateHolderImpl::Instance().GetTrackColors().SetTrackColor(m_id, color);
}
