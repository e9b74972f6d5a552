/*
 * Turns the content of an item view into JSON: its row total and, for two levels of rows, cell
 * texts, selection and child count. DescribeItemView starts at the root index, and DescribeRows
 * calls itself for the level below.
 */
#include "app/shell/UiCheckItemViews.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QJsonArray>

namespace {

constexpr int kDepth = 2;

QJsonArray DescribeRows(const QAbstractItemView& view, const QModelIndex& parent, int depth)
{
    const QAbstractItemModel* model = view.model();
    const QItemSelectionModel* selection = view.selectionModel();
    QJsonArray rows;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex first = model->index(row, 0, parent);
        QJsonArray texts;
        for (int column = 0; column < model->columnCount(parent); ++column)
            texts.append(model->index(row, column, parent).data().toString());
        QJsonObject entry;
        entry["texts"] = texts;
        // A row counts as selected only when the selection covers it whole; a view without a
        // selection model reports false.
        entry["selected"] = selection && selection->isRowSelected(row, parent);
        entry["rowCount"] = model->rowCount(first);
        // From depth 2, top rows list their children at depth 1; grandchildren appear only as a
        // count.
        if (depth > 1)
            entry["rows"] = DescribeRows(view, first, depth - 1);
        rows.append(entry);
    }
    return rows;
}

}  // namespace

QJsonObject DescribeItemView(const QAbstractItemView& view)
{
    QJsonObject entry;
    if (!view.model())
        return entry;
    entry["rowCount"] = view.model()->rowCount();
    entry["rows"] = DescribeRows(view, QModelIndex(), kDepth);
    return entry;
}
