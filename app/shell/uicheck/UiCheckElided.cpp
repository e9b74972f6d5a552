/*
 * Measures the item views of a window as they stand and collects an entry for each text that needs
 * more room than it has. For each visible view the header sections come first, then the rows from
 * the top of the viewport down. The needed size comes from the header's or the delegate's own size
 * hint, the available one from the view's present geometry, so the result depends on scrolling,
 * column widths and expansion at the time of the call. The helpers append to one shared array.
 */
#include "app/shell/uicheck/UiCheckElided.h"

#include <algorithm>

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QDockWidget>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QJsonObject>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTreeView>

namespace {

// Counts the rows visited in one view, starting at the topmost row in view, not at the model's
// first.
constexpr int kRows = 40;

QString PaneOf(const QWidget& widget)
{
    // Starts at the widget itself and goes outwards, so the innermost dock gives the name.
    for (const QWidget* up = &widget; up; up = up->parentWidget()) {
        if (const auto* dock = qobject_cast<const QDockWidget*>(up))
            return dock->windowTitle();
    }
    return QStringLiteral("main");
}

QJsonObject Entry(const QAbstractItemView& view, const char* kind, const QString& text, int width,
                  int needed)
{
    QJsonObject entry;
    entry["pane"] = PaneOf(view);
    entry["view"] = view.objectName();
    entry["kind"] = QString::fromLatin1(kind);
    entry["text"] = text;
    // For the kind "cell-height" the callers pass heights in both of these.
    entry["width"] = width;
    entry["needed"] = needed;
    return entry;
}

// Null for a view that is neither tree nor table, such as a list; callers must check.
QHeaderView* HeaderOf(const QAbstractItemView& view)
{
    if (const auto* tree = qobject_cast<const QTreeView*>(&view))
        return tree->header();
    if (const auto* table = qobject_cast<const QTableView*>(&view))
        return table->horizontalHeader();
    return nullptr;
}

void AddHeaders(const QAbstractItemView& view, QJsonArray& elided)
{
    const QHeaderView* header = HeaderOf(view);
    if (!header || !header->isVisible())
        return;
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section))
            continue;
        // A section exactly as wide as its hint is fine: at a hint of 80, a width of 80 passes and
        // 79 is reported.
        const int needed = header->sectionSizeHint(section);
        if (header->sectionSize(section) < needed)
            elided.append(Entry(view, "header",
                                view.model()->headerData(section, Qt::Horizontal).toString(),
                                header->sectionSize(section), needed));
    }
}

// The options the view draws its cells with, as far as the size of a cell's content goes.
QStyleOptionViewItem CellOption(const QAbstractItemView& view)
{
    QStyleOptionViewItem option;
    // Fills in what any widget has; the fields special to item views, such as the font and the
    // icon size, have to be set by hand below.
    option.initFrom(&view);
    option.font = view.font();
    option.fontMetrics = view.fontMetrics();
    const int icon = view.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &view);
    // A view with no icon size of its own returns an invalid size; the style's small icon stands
    // in, so the hint leaves room for the icon.
    option.decorationSize = view.iconSize().isValid() ? view.iconSize() : QSize(icon, icon);
    option.textElideMode = view.textElideMode();
    return option;
}

// The width the cell has: a tree's spanned first column reaches to the view's right edge.
int CellWidth(const QAbstractItemView& view, const QModelIndex& cell, bool spanned)
{
    const QRect rect = view.visualRect(cell);
    // visualRect covers the first section only. In a viewport 300 wide, a spanned cell starting at
    // 20 has 280.
    return spanned ? view.viewport()->width() - rect.left() : rect.width();
}

void AddRow(const QAbstractItemView& view, const QModelIndex& row, QJsonArray& elided)
{
    const QHeaderView* header = HeaderOf(view);
    const auto* tree = qobject_cast<const QTreeView*>(&view);
    const bool spanned = tree && tree->isFirstColumnSpanned(row.row(), row.parent());
    const QStyleOptionViewItem option = CellOption(view);
    for (int column = 0; column < view.model()->columnCount(row.parent()); ++column) {
        // Behind a spanned first column the other cells are not drawn, so they cannot be cut.
        if ((header && header->isSectionHidden(column)) || (spanned && column > 0))
            continue;
        const QModelIndex cell = row.siblingAtColumn(column);
        const QString text = cell.data().toString();
        if (text.trimmed().isEmpty())
            continue;
        // Asked of the delegate responsible for this very cell, since a view may use different
        // ones by row or column.
        const QSize hint = view.itemDelegateForIndex(cell)->sizeHint(option, cell);
        const int width = CellWidth(view, cell, spanned);
        if (width < hint.width())
            elided.append(Entry(view, "cell", text, width, hint.width()));
        // The glyphs' full height, descenders and underscores included, and whatever the
        // delegate draws beside the text (a grid line) must fit the row.
        const QVariant font = cell.data(Qt::FontRole);
        // A cell may bring its own font, larger than the view's, which needs a higher row.
        const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : view.font());
        // The larger need counts: a hint of 15 with a font 18 high asks for 18, so a row of 16 is
        // reported.
        const int neededHeight = std::max(hint.height(), metrics.height());
        const int height = view.visualRect(cell).height();
        if (height < neededHeight)
            elided.append(Entry(view, "cell-height", text, height, neededHeight));
    }
}

QModelIndex Below(const QAbstractItemView& view, const QModelIndex& row)
{
    // In a tree the next row may be a child or belong to another parent; indexBelow follows what
    // is expanded and leaves out collapsed children.
    if (const auto* tree = qobject_cast<const QTreeView*>(&view))
        return tree->indexBelow(row);
    // Past the last row this is an invalid index, which ends the loop in AddCells.
    return row.sibling(row.row() + 1, 0);
}

void AddCells(const QAbstractItemView& view, QJsonArray& elided)
{
    // Moved to column 0 because a view scrolled sideways may have another column at that point. An
    // empty view gives an invalid index and the loop does not run.
    QModelIndex row = view.indexAt(QPoint(1, 1)).siblingAtColumn(0);
    for (int n = 0; row.isValid() && n < kRows; ++n, row = Below(view, row)) {
        // A row that begins inside the viewport is still measured, even if its lower part is out
        // of sight.
        if (view.visualRect(row).top() >= view.viewport()->height())
            break;
        AddRow(view, row, elided);
    }
}

}  // namespace

QJsonArray DescribeElided(const QWidget& window)
{
    QJsonArray elided;
    // The search goes through all levels of children. A QHeaderView is an item view itself and is
    // skipped, as its titles are measured with the view it belongs to.
    for (const QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
        if (!view->isVisible() || !view->model() || qobject_cast<const QHeaderView*>(view))
            continue;
        AddHeaders(*view, elided);
        AddCells(*view, elided);
    }
    return elided;
}
