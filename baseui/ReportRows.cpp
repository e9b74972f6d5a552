/*
 * Looks up, groups and tests rows without a view. Find and ById walk the tree in the same order,
 * from the last row to the first and children before their parent, so both settle on the same row
 * when an id occurs twice. Find stops at its match, while ById walks the whole tree once and suits
 * many lookups.
 */
#include "baseui/ReportRows.h"

#include <algorithm>

#include <QAbstractItemModel>

#include "baseui/ReportCellData.h"
#include "baseui/ReportRecord.h"

namespace {

// Every row under parent by id, in Find's order of preference: the first entry stays.
void CollectIds(const QAbstractItemModel& model, const QModelIndex& parent,
                std::unordered_map<int, QModelIndex>& rows)
{
    for (int row = model.rowCount(parent) - 1; row >= 0; --row) {
        const QModelIndex index = model.index(row, 0, parent);
        if (model.rowCount(index) > 0)
            CollectIds(model, index, rows);
        rows.emplace(ReportRows::IdOf(index), index);
    }
}

}  // namespace

int ReportRows::IdOf(const QModelIndex& row)
{
    if (!row.isValid())
        return -1;
    // The id sits in column 0, so an index of another column is moved there first.
    const QVariant id = row.sibling(row.row(), 0).data(ReportCellData::kIdRole);
    return id.isValid() ? id.toInt() : -1;
}

QModelIndex ReportRows::Find(const QAbstractItemModel& model, const QModelIndex& parent, int id)
{
    for (int row = model.rowCount(parent) - 1; row >= 0; --row) {
        const QModelIndex index = model.index(row, 0, parent);
        if (model.rowCount(index) > 0) {
            const QModelIndex found = Find(model, index, id);
            if (found.isValid())
                return found;
        }
        // Rows without an id answer -1, so a search for -1 can find one of them.
        if (IdOf(index) == id)
            return index;
    }
    return {};
}

std::unordered_map<int, QModelIndex> ReportRows::ById(const QAbstractItemModel& model)
{
    std::unordered_map<int, QModelIndex> rows;
    CollectIds(model, QModelIndex(), rows);
    return rows;
}

QItemSelection ReportRows::Selection(std::vector<QModelIndex> rows, int lastColumn)
{
    // Brings the rows of one parent together in ascending order, which the joining below relies
    // on.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) {
        if (a.parent() != b.parent())
            return a.parent() < b.parent();
        return a.row() < b.row();
    });
    QItemSelection selection;
    for (size_t i = 0; i < rows.size();) {
        size_t end = i + 1;
        // The <= also takes in duplicates: rows 2, 3, 3 and 5 under one parent give the ranges 2
        // to 3 and 5 to 5.
        while (end < rows.size() && rows[end].parent() == rows[i].parent() &&
               rows[end].row() <= rows[end - 1].row() + 1)
            ++end;
        const QModelIndex& bottom = rows[end - 1];
        selection.append(QItemSelectionRange(rows[i], bottom.sibling(bottom.row(), lastColumn)));
        i = end;
    }
    return selection;
}

bool ReportRows::CoversAll(const QItemSelection& selection, int rowCount)
{
    std::vector<std::pair<int, int>> spans;
    for (const QItemSelectionRange& range : selection)
        spans.emplace_back(range.top(), range.bottom());
    std::sort(spans.begin(), spans.end());
    // Counts the rows from 0 on without a gap. For six rows, spans 0-3 and 3-5 raise it to 4 and
    // then 6; a span starting at 5 after 0-3 would leave row 4 out.
    int covered = 0;
    for (const auto& span : spans) {
        if (span.first > covered)
            return false;
        covered = std::max(covered, span.second + 1);
    }
    return covered >= rowCount;
}

// Looks at ancestors only, so being in the list does not put a record under itself. The list must
// be sorted by pointer for the binary search.
bool ReportRows::IsUnder(const ReportRecord* record, const std::vector<ReportRecord*>& records)
{
    for (ReportRecord* up = record->GetParentRecord(); up; up = up->GetParentRecord())
        if (std::binary_search(records.begin(), records.end(), up))
            return true;
    return false;
}
