#pragma once

#include <unordered_map>
#include <vector>

#include <QItemSelection>
#include <QModelIndex>

class QAbstractItemModel;
class ReportRecord;

// The model side of ReportControl's rows, without a view: a row's id (role
// ReportCellData::kIdRole of its column 0, -1 without one), rows found by id, and sets of rows as
// selections of whole rows.
class ReportRows
{
public:
    static int IdOf(const QModelIndex& row);
    // The deepest match of the last branch under parent among rows with that id; invalid when
    // none.
    static QModelIndex Find(const QAbstractItemModel& model, const QModelIndex& parent, int id);
    // Every row of the tree by id: for each id the row Find gives.
    static std::unordered_map<int, QModelIndex> ById(const QAbstractItemModel& model);
    // The rows as whole rows up to lastColumn, neighbours under one parent joined in one range.
    static QItemSelection Selection(std::vector<QModelIndex> rows, int lastColumn);
    // Whether the selected ranges of a flat list cover every one of its rowCount rows.
    static bool CoversAll(const QItemSelection& selection, int rowCount);
    // Whether a record lies under one of the records, which are sorted.
    static bool IsUnder(const ReportRecord* record, const std::vector<ReportRecord*>& records);

    ReportRows() = delete;
};
