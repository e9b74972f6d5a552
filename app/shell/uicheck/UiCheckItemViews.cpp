/*
 * Reads an item view's rows out of its model into JSON. DescribeItemView picks the range of
 * top-level rows, and DescribeRows walks that range and calls itself for the children.
 */
#include "app/shell/uicheck/UiCheckItemViews.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QJsonArray>

namespace {

constexpr int kDepth = 2;
constexpr int kLongView = 200;

QJsonArray DescribeRows(const QAbstractItemView& view, const QModelIndex& parent, int depth,
                        int first, int last)
{
    const QAbstractItemModel* model = view.model();
    const QItemSelectionModel* selection = view.selectionModel();
    QJsonArray rows;
    for (int row = first; row <= last; ++row) {
        const QModelIndex first = model->index(row, 0, parent);
        QJsonArray texts;
        for (int column = 0; column < model->columnCount(parent); ++column)
            texts.append(model->index(row, column, parent).data().toString());
        QJsonObject entry;
        entry["texts"] = texts;
        entry["selected"] = selection && selection->isRowSelected(row, parent);
        // Written at the last level too, where the children themselves are left out, so a reader
        // can still tell that there are some.
        entry["rowCount"] = model->rowCount(first);
        // A row without children passes -1 as the last row, so the loop does not run and "rows" is
        // an empty array.
        if (depth > 1)
            entry["rows"] = DescribeRows(view, first, depth - 1, 0, model->rowCount(first) - 1);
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
    const int count = view.model()->rowCount();
    int first = 0, last = count - 1;
    // With 1000 rows of which 40 to 70 are on screen, the two probes give firstRow 40 and 31
    // entries. Without a row under the lower probe, the range ends 200 rows after the first or at
    // the last row.
    if (count > kLongView) {
        const QModelIndex top = view.indexAt(QPoint(1, 1));
        const QModelIndex bottom = view.indexAt(QPoint(1, view.viewport()->height() - 2));
        first = top.isValid() ? top.row() : 0;
        last = bottom.isValid() ? bottom.row() : std::min(count - 1, first + kLongView);
    }
    entry["rowCount"] = count;
    entry["firstRow"] = first;
    entry["rows"] = DescribeRows(view, QModelIndex(), kDepth, first, last);
    return entry;
}
