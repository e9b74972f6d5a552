#pragma once

#include <QJsonObject>

class QAbstractItemView;

// What the real-window check reports of an item view (lists, trees, property grids): its row
// count and, two levels deep, each row's texts by column, whether it is selected, and its own
// row count. A long list (more than kLongView rows) reports only the rows it shows, from
// "firstRow" on.
QJsonObject DescribeItemView(const QAbstractItemView& view);
