// The row ids, the selection and the record edits of ReportControl.
#include <algorithm>
#include <map>
#include <unordered_map>

#include <QAbstractItemView>
#include <QTreeView>

#include "baseui/ReportControl.h"
#include "baseui/ReportRecordModel.h"
#include "baseui/ReportVirtualModel.h"

int ReportControl::GetId(const QModelIndex& row) const
{
    if (!row.isValid())
        return -1;
    // The id lives in column 0, so an index of any other column is first taken to its row's first
    // cell. A row without an id and an invalid index both give -1.
    const QVariant id = row.sibling(row.row(), 0).data(kIdRole);
    return id.isValid() ? id.toInt() : -1;
}

int ReportControl::GetFocusedId() const
{
    return GetId(m_view->currentIndex());
}

// Appends the ids range by range and returns the id with the focus, which need not be among the
// selected ones. A range from 2 to 4 in virtual mode appends 2, 3 and 4 straight from the row
// numbers.
int ReportControl::GetSelectedIds(std::vector<int>& ids) const
{
    // Ranges, not selectedRows(): that makes an index per row and sorts them, seconds on a
    // million rows.
    const QItemSelection selection = m_view->selectionModel()->selection();
    for (const QItemSelectionRange& range : selection) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            ids.push_back(m_virtual ? row : GetId(RowIndex(row, range.parent())));
    }
    return GetFocusedId();
}

QModelIndex ReportControl::GetSelectedRow() const
{
    const QItemSelection selection = m_view->selectionModel()->selection();
    if (selection.isEmpty())
        return {};
    return RowIndex(selection.first().top(), selection.first().parent());
}

void ReportControl::SelectFocused()
{
    const QModelIndex focused = m_view->currentIndex();
    if (!focused.isValid())
        return;
    const QModelIndex first = GetSelectedRow();
    // Rows are compared by number and parent and not as indexes, because the focus may be in any
    // column while the first selected row is given in column 0.
    if (first.isValid() && first.row() == focused.row() && first.parent() == focused.parent())
        return;
    m_view->selectionModel()->setCurrentIndex(
        focused, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QModelIndex ReportControl::RowIndex(int row, const QModelIndex& parent) const
{
    return GetModel()->index(row, 0, parent);
}

int ReportControl::LastColumn() const
{
    // Never below 0, so a model without columns still gives a usable number.
    return std::max(GetModel()->columnCount() - 1, 0);
}

QModelIndex ReportControl::FindRow(int id) const
{
    if (m_virtual)
        return id >= 0 && id < m_virtual->rowCount() ? RowIndex(id, QModelIndex()) : QModelIndex();
    return FindRowRecursive(QModelIndex(), id);
}

// Searches from the last row to the first and each row's children before the row itself. If row 0
// and its child both have id 5, the child is found; if row 1 has id 5 too, row 1 wins. Searching
// for -1 finds a row without an id.
QModelIndex ReportControl::FindRowRecursive(const QModelIndex& parent, int id) const
{
    const QAbstractItemModel* model = GetModel();
    for (int row = model->rowCount(parent) - 1; row >= 0; --row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (model->rowCount(index) > 0) {
            const QModelIndex found = FindRowRecursive(index, id);
            if (found.isValid())
                return found;
        }
        if (GetId(index) == id)
            return index;
    }
    return {};
}

// Every row of the tree by id, in FindRow's order of preference: the first entry stays.
static void CollectIds(const QAbstractItemModel* model, const QModelIndex& parent,
                       std::unordered_map<int, QModelIndex>& rows)
{
    // Must walk in the same order as FindRowRecursive. As emplace ignores an id that is already
    // there, both then settle on the same row when ids repeat.
    for (int row = model->rowCount(parent) - 1; row >= 0; --row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (model->rowCount(index) > 0)
            CollectIds(model, index, rows);
        const QVariant id = index.data(ReportControl::kIdRole);
        rows.emplace(id.isValid() ? id.toInt() : -1, index);
    }
}

// Turns the rows into as few ranges as it can, because a selection of many single-row ranges is
// slow to work with. The vector is taken by value since it gets sorted, and its indexes are
// expected in column 0, where each range starts.
QItemSelection ReportControl::RowsSelection(std::vector<QModelIndex> rows) const
{
    // Groups the rows by parent, as a range cannot span two parents, and orders them within it so
    // that neighbours stand side by side.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) {
        if (a.parent() != b.parent())
            return a.parent() < b.parent();
        return a.row() < b.row();
    });
    QItemSelection selection;
    const int last = LastColumn();
    for (size_t i = 0; i < rows.size();) {
        size_t end = i + 1;
        // A run goes on while the next row is the same or the one after, so repeated rows fall
        // into the range: rows 2, 3, 3, 4 and 7 give the ranges 2 to 4 and 7 alone.
        while (end < rows.size() && rows[end].parent() == rows[i].parent() &&
               rows[end].row() <= rows[end - 1].row() + 1)
            ++end;
        const QModelIndex& bottom = rows[end - 1];
        selection.append(QItemSelectionRange(rows[i], bottom.sibling(bottom.row(), last)));
        i = end;
    }
    return selection;
}

void ReportControl::Select(const std::vector<int>& ids)
{
    std::vector<QModelIndex> rows;
    rows.reserve(ids.size());
    if (m_virtual) {
        for (int id : ids)
            if (id >= 0 && id < m_virtual->rowCount())
                rows.push_back(RowIndex(id, QModelIndex()));
    } else {
        // One pass over the tree serves all the ids; calling FindRow for each would walk the tree
        // once per id.
        std::unordered_map<int, QModelIndex> byId;
        CollectIds(GetModel(), QModelIndex(), byId);
        for (int id : ids) {
            const auto it = byId.find(id);
            if (it != byId.end())
                rows.push_back(it->second);
        }
    }
    ++m_quietSelection;
    m_view->selectionModel()->select(RowsSelection(std::move(rows)),
                                     QItemSelectionModel::ClearAndSelect);
    // Lowered before NotifySelection, so that a change made by a receiver of the signal is
    // reported as usual.
    --m_quietSelection;
    NotifySelection();
}

void ReportControl::NotifySelection()
{
    emit SelectionChanged();
}

bool ReportControl::AllRowsSelected() const
{
    const QItemSelectionModel* selection = m_view->selectionModel();
    if (QTreeView* tree = GetTreeView()) {
        for (QModelIndex row = GetModel()->index(0, 0); row.isValid(); row = tree->indexBelow(row))
            if (!selection->isRowSelected(row.row(), row.parent()))
                return false;
        return true;
    }
    // A flat list: the selected row intervals must cover every row.
    std::vector<std::pair<int, int>> spans;
    for (const QItemSelectionRange& range : selection->selection())
        spans.emplace_back(range.top(), range.bottom());
    // Sorted by first row, so a gap shows as soon as a span starts past the rows covered so far.
    std::sort(spans.begin(), spans.end());
    // The number of leading rows known to be selected. Spans 0 to 3 and 2 to 6 bring it to 4 and
    // then 7; a next span starting at 8 leaves row 7 out, and the answer is false.
    int covered = 0;
    for (const auto& span : spans) {
        if (span.first > covered)
            return false;
        covered = std::max(covered, span.second + 1);
    }
    return covered >= GetModel()->rowCount();
}

void ReportControl::SelectAll()
{
    // Nothing is emitted when there are no rows or when all are selected already, unlike Select,
    // which always notifies.
    if (GetModel()->rowCount() == 0 || AllRowsSelected())
        return;
    ++m_quietSelection;
    m_view->selectAll();
    --m_quietSelection;
    NotifySelection();
}

// Removes the selected records with all that is under them and moves the focus to a row nearby. It
// works in three stages: gather the records, note where the focus should go, then remove. Does
// nothing unless the records' model is on show.
void ReportControl::RemoveSelected()
{
    ReportRecordModel* records = GetRecords();
    if (!records)
        return;
    std::vector<ReportRecord*> doomed;
    for (const QItemSelectionRange& range : m_view->selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            if (ReportRecord* record = records->RecordAt(RowIndex(row, range.parent())))
                doomed.push_back(record);
    if (doomed.empty())
        return;
    // Ordered by address, which has nothing to do with their place in the tree; unique and the
    // binary search below both need it.
    std::sort(doomed.begin(), doomed.end());
    doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
    // A record under another doomed record goes with it.
    auto underDoomed = [&](const ReportRecord* record) {
        for (ReportRecord* up = record->GetParentRecord(); up; up = up->GetParentRecord())
            if (std::binary_search(doomed.begin(), doomed.end(), up))
                return true;
        return false;
    };
    // Only the outermost doomed records are removed one by one. Those below them go along with
    // their ancestor, so their pointers must not be used again.
    std::vector<ReportRecord*> removals;
    for (ReportRecord* record : doomed)
        if (!underDoomed(record))
            removals.push_back(record);
    // The focus goes to the row that now stands where the first removed row stood.
    const QModelIndex first = GetSelectedRow();
    ReportRecord* firstRecord = records->RecordAt(first);
    // If the first selected row is a child of a record that goes too, its own place vanishes, so
    // the ancestor's place is used.
    while (firstRecord && underDoomed(firstRecord))
        firstRecord = firstRecord->GetParentRecord();
    ReportRecord* parent = firstRecord ? firstRecord->GetParentRecord() : nullptr;
    const int firstRow = firstRecord ? firstRecord->GetRow() : 0;
    for (ReportRecord* record : removals)
        records->RemoveRecord(record);
    const QModelIndex parentIndex = records->IndexOf(parent);
    const int count = records->rowCount(parentIndex);
    QModelIndex focus = parentIndex;
    // When the last rows were removed the focus falls back to the new last row: firstRow 3 with 3
    // rows left gives row 2.
    if (count > 0)
        focus = records->index(std::min(firstRow, count - 1), 0, parentIndex);
    if (focus.isValid())
        m_view->selectionModel()->setCurrentIndex(
            focus, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ReportControl::MoveSelectedUp()
{
    MoveSelected(-1);
}

void ReportControl::MoveSelectedDown()
{
    MoveSelected(1);
}

void ReportControl::MoveSelected(int step)
{
    const QModelIndex row = GetSelectedRow();
    if (!row.isValid())
        return;
    // The sibling shares the parent, so a row moves only among its own siblings and never into
    // another branch.
    const QModelIndex other = row.sibling(row.row() + step, 0);
    if (other.isValid())
        SwapRows(row, other);
}

bool ReportControl::SwapRows(const QModelIndex& row, const QModelIndex& other)
{
    if (!row.isValid() || !other.isValid())
        return false;
    // The records' model swaps the two records itself. A virtual list has no order of its own to
    // change and refuses, and a caller's model is asked to move the row.
    if (ReportRecordModel* records = GetRecords())
        return records->SwapRecords(records->RecordAt(row), records->RecordAt(other));
    if (m_virtual)
        return false;
    // The destination is the row to insert before, so going down takes one more: from 2 past 3 is
    // 4, from 2 up past 1 is 1.
    const int destination = other.row() > row.row() ? other.row() + 1 : other.row();
    return GetModel()->moveRow(row.parent(), row.row(), other.parent(), destination);
}

int ReportControl::GetTotalCount() const
{
    if (ReportRecordModel* records = GetRecords())
        return records->GetTopCount();
    return GetModel()->rowCount();
}
