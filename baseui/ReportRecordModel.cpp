/*
 * Presents a tree of records to Qt views, one item per cell. An index carries a pointer to its own
 * record, so RecordAt reaches the record directly and parent() follows the record's link upwards.
 * Structural edits run between Qt's begin and end calls while ReportRecords changes the lists and
 * renumbers the rows. Reads go from index to item and, except for ids and check states, on through
 * m_cells. Items changed directly, past setData, emit no signal here.
 */
#include "baseui/ReportRecordModel.h"

ReportRecordModel::ReportRecordModel(QObject* parent) : QAbstractItemModel(parent)
{
    m_cells.SetColumnCount(1);
}

ReportRecordModel::~ReportRecordModel() = default;

void ReportRecordModel::SetColumnCount(int count)
{
    // A reset makes views drop selection and expansion, so an unchanged count must not cause one.
    if (count == m_cells.GetColumnCount())
        return;
    beginResetModel();
    m_cells.SetColumnCount(count);
    endResetModel();
}

std::vector<std::unique_ptr<ReportRecord>>& ReportRecordModel::Siblings(ReportRecord* parent)
{
    return ReportRecords::Children(parent, m_top);
}

void ReportRecordModel::AddRecord(ReportRecord* record, ReportRecord* parent)
{
    auto& list = Siblings(parent);
    const int row = static_cast<int>(list.size());
    // A null parent gives an invalid index, which Qt reads as the root.
    beginInsertRows(IndexOf(parent), row, row);
    ReportRecords::Insert(list, parent, row, record);
    endInsertRows();
}

void ReportRecordModel::RemoveRecord(ReportRecord* record)
{
    if (!record)
        return;
    // Parent and row are read first, because Erase deletes the record.
    ReportRecord* parent = record->GetParentRecord();
    const int row = record->GetRow();
    beginRemoveRows(IndexOf(parent), row, row);
    ReportRecords::Erase(Siblings(parent), row);
    endRemoveRows();
}

void ReportRecordModel::RemoveAll()
{
    beginResetModel();
    m_top.clear();
    endResetModel();
}

// Done as one or two row moves, so Qt carries persistent indexes along. Swapping B and E in A B C
// D E first gives A E B C D, then A E C D B.
bool ReportRecordModel::SwapRecords(ReportRecord* a, ReportRecord* b)
{
    if (!a || !b || a == b || a->GetParentRecord() != b->GetParentRecord())
        return false;
    const int first = std::min(a->GetRow(), b->GetRow());
    const int second = std::max(a->GetRow(), b->GetRow());
    const QModelIndex parent = IndexOf(a->GetParentRecord());
    // Moving the later row before the earlier one; for neighbours that is the whole swap.
    if (!beginMoveRows(parent, second, second, parent, first))
        return false;
    auto& list = Siblings(a->GetParentRecord());
    // release() keeps the record alive; Erase then drops only the empty slot.
    ReportRecord* moved = list[static_cast<size_t>(second)].release();
    ReportRecords::Erase(list, second);
    ReportRecords::Insert(list, moved->GetParentRecord(), first, moved);
    endMoveRows();
    // The first move pushed the earlier record down to first + 1. Qt counts the destination before
    // the row is taken out, so second + 1 lands it at second: in the example row 2 moves before 5
    // and ends at 4.
    if (second - first > 1) {
        beginMoveRows(parent, first + 1, first + 1, parent, second + 1);
        ReportRecord* back = list[static_cast<size_t>(first + 1)].release();
        ReportRecords::Erase(list, first + 1);
        ReportRecords::Insert(list, back->GetParentRecord(), second, back);
        endMoveRows();
    }
    return true;
}

ReportRecord* ReportRecordModel::GetTopRecord(int row) const
{
    if (row < 0 || row >= GetTopCount())
        return nullptr;
    return m_top[static_cast<size_t>(row)].get();
}

ReportRecord* ReportRecordModel::RecordAt(const QModelIndex& index) const
{
    // Indexes of another model carry foreign pointers, which must not reach the cast.
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return static_cast<ReportRecord*>(index.internalPointer());
}

ReportRecordItem* ReportRecordModel::ItemAt(const QModelIndex& index) const
{
    ReportRecord* record = RecordAt(index);
    return record ? record->GetItem(index.column()) : nullptr;
}

QModelIndex ReportRecordModel::IndexOf(const ReportRecord* record, int column) const
{
    if (!record)
        return {};
    // The row comes from the record itself, so this is right only while ReportRecords keeps m_row
    // current. The column is not checked.
    return createIndex(record->GetRow(), column, const_cast<ReportRecord*>(record));
}

QModelIndex ReportRecordModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column < 0 || column >= columnCount())
        return {};
    ReportRecord* parentRecord = RecordAt(parent);
    // A null parentRecord also means the top level, so a foreign parent must be turned away before
    // the lookup.
    if (parent.isValid() && !parentRecord)
        return {};
    ReportRecord* record = parentRecord ? parentRecord->GetChild(row) : GetTopRecord(row);
    return record ? createIndex(row, column, record) : QModelIndex();
}

QModelIndex ReportRecordModel::parent(const QModelIndex& child) const
{
    ReportRecord* record = RecordAt(child);
    return record ? IndexOf(record->GetParentRecord()) : QModelIndex();
}

int ReportRecordModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return GetTopCount();
    // By Qt's convention only column 0 has children.
    if (parent.column() != 0)
        return 0;
    ReportRecord* record = RecordAt(parent);
    return record ? record->GetChildCount() : 0;
}

int ReportRecordModel::columnCount(const QModelIndex&) const
{
    return m_cells.GetColumnCount();
}

QVariant ReportRecordModel::data(const QModelIndex& index, int role) const
{
    ReportRecord* record = RecordAt(index);
    if (!record)
        return {};
    ReportRecordItem* item = record->GetItem(index.column());
    if (role == ReportCellData::kIdRole) {
        if (index.column() != 0)
            return {};
        return item ? static_cast<int>(item->GetItemData()) : -1;
    }
    // With no item the default metrics go in, so whatever depends on the column alone is still
    // served.
    if (!item)
        return m_cells.Cell(ReportItemMetrics(), index.column(), role);
    if (role == Qt::CheckStateRole)
        return item->HasCheckbox() ? QVariant(item->IsChecked() ? Qt::Checked : Qt::Unchecked)
                                   : QVariant();
    ReportItemMetrics metrics;
    item->GetItemMetrics(metrics);
    return m_cells.Cell(metrics, index.column(), role);
}

bool ReportRecordModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    ReportRecordItem* item = ItemAt(index);
    if (!item)
        return false;
    // The item decides what to do with the text; dataChanged follows even if it ignores it.
    if (role == Qt::EditRole)
        item->OnEditChanged(value.toString().toStdWString());
    else if (role == Qt::CheckStateRole && item->HasCheckbox())
        item->SetChecked(value.toInt() == Qt::Checked);
    else
        return false;
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags ReportRecordModel::flags(const QModelIndex& index) const
{
    // Only the stored flag counts here; OnBeginEdit is not asked.
    ReportRecordItem* item = ItemAt(index);
    Qt::ItemFlags flags = QAbstractItemModel::flags(index);
    if (item && item->IsEditable())
        flags |= Qt::ItemIsEditable;
    if (item && item->HasCheckbox())
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant ReportRecordModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractItemModel::headerData(section, orientation, role);
    return m_cells.Header(section, role);
}

bool ReportRecordModel::setHeaderData(int section, Qt::Orientation orientation,
                                      const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || !m_cells.SetHeader(section, role, value))
        return false;
    emit headerDataChanged(orientation, section, section);
    return true;
}
