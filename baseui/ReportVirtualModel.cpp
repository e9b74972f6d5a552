/*
 * Serves a flat list without storing its cells. data() answers ids from the index alone and
 * fetches texts, colours and the like through Metrics, which asks the provider and keeps the last
 * cell. When the provider's data changes, Refresh must be called, or the kept cell may be stale.
 * The provider is held as a bare pointer and not deleted here, so it has to outlive its use by the
 * model.
 */
#include "baseui/ReportVirtualModel.h"

#include <algorithm>

ReportVirtualModel::ReportVirtualModel(int rowCount, int columnCount,
                                       ReportVirtualProviderI* provider, QObject* parent)
    : QAbstractTableModel(parent), m_rowCount(std::max(rowCount, 0)), m_provider(provider)
{
    m_cells.SetColumnCount(columnCount);
}

void ReportVirtualModel::SetRowCount(int rowCount)
{
    rowCount = std::max(rowCount, 0);
    if (m_rowCount == 0 && rowCount > 0) {
        // An empty list has no selection or place to keep; a reset costs the views nothing
        // per row, where an insertion has the header take note of every new row.
        beginResetModel();
        m_rowCount = rowCount;
        endResetModel();
        return;
    }
    // Runs while m_rowCount is still the old count, so the signalled range names rows the views
    // know.
    Refresh();
    if (rowCount > m_rowCount) {
        // Both ends are inclusive: growing from 10 to 13 inserts rows 10 to 12, and shrinking from
        // 10 to 7 removes rows 7 to 9.
        beginInsertRows(QModelIndex(), m_rowCount, rowCount - 1);
        m_rowCount = rowCount;
        endInsertRows();
    } else if (rowCount < m_rowCount) {
        beginRemoveRows(QModelIndex(), rowCount, m_rowCount - 1);
        m_rowCount = rowCount;
        endRemoveRows();
    }
}

void ReportVirtualModel::Refresh()
{
    m_cachedRow = -1;
    m_cachedColumn = -1;
    if (m_rowCount > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(m_rowCount - 1, columnCount() - 1));
}

int ReportVirtualModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat list have no children.
    return parent.isValid() ? 0 : m_rowCount;
}

int ReportVirtualModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_cells.GetColumnCount();
}

// The reference points into m_cached, so a call for another cell overwrites what it shows. Without
// a provider the cell keeps its defaults.
const ReportItemMetrics& ReportVirtualModel::Metrics(int row, int column) const
{
    if (row != m_cachedRow || column != m_cachedColumn) {
        m_cached = ReportItemMetrics();
        if (m_provider)
            m_provider->GetItemMetrics(row, column, m_cached);
        m_cachedRow = row;
        m_cachedColumn = column;
    }
    return m_cached;
}

QVariant ReportVirtualModel::data(const QModelIndex& index, int role) const
{
    // An index taken before the list shrank may lie past the end.
    if (!index.isValid() || index.row() >= m_rowCount)
        return {};
    if (role == ReportCellData::kIdRole)
        return index.column() == 0 ? QVariant(index.row()) : QVariant();
    // Roles the delegate asks for that no cell serves must not cost a provider call.
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
        case Qt::ToolTipRole:
        case Qt::ForegroundRole:
        case Qt::BackgroundRole:
        case Qt::FontRole:
        case Qt::DecorationRole:
            return m_cells.Cell(Metrics(index.row(), index.column()), index.column(), role);
        // Alignment is taken from the column with default metrics, which spares the provider call.
        case Qt::TextAlignmentRole:
            return m_cells.Cell(ReportItemMetrics(), index.column(), role);
        default:
            return {};
    }
}

QVariant ReportVirtualModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_cells.Header(section, role);
}

bool ReportVirtualModel::setHeaderData(int section, Qt::Orientation orientation,
                                       const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || !m_cells.SetHeader(section, role, value))
        return false;
    emit headerDataChanged(orientation, section, section);
    return true;
}
