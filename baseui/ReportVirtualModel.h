#pragma once

#include <QAbstractTableModel>

#include "baseui/ReportCellData.h"

// The model of a virtual list: a row count and a provider, nothing per row. A row's id is its
// index. The view asks for a cell once per role; the last cell's metrics are kept, so the
// provider is asked once per cell and paint.
class ReportVirtualModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    ReportVirtualModel(int rowCount, int columnCount, ReportVirtualProviderI* provider,
                       QObject* parent);

    // Rows added or removed at the end signal only those rows.
    void SetRowCount(int rowCount);
    // The provider's data changed: forget the kept cell and repaint.
    void Refresh();
    ReportCellData& CellData() { return m_cells; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role) override;

private:
    const ReportItemMetrics& Metrics(int row, int column) const;

    int m_rowCount;
    ReportVirtualProviderI* m_provider;
    ReportCellData m_cells;
    mutable int m_cachedRow = -1;
    mutable int m_cachedColumn = -1;
    mutable ReportItemMetrics m_cached;
};
