#pragma once

#include <memory>
#include <vector>

#include <QAbstractItemModel>

#include "baseui/ReportCellData.h"
#include "baseui/ReportRecord.h"

// The default model of a report in tree mode: records with items as cells and child records
// as child rows. Adding, removing and moving records signals only the rows concerned, so
// expansion, selection and scrolling stay.
class ReportRecordModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit ReportRecordModel(QObject* parent);
    ~ReportRecordModel() override;

    ReportCellData& CellData() { return m_cells; }
    void SetColumnCount(int count);

    // Appends the record (owned from now on) under the parent record (null: top level).
    void AddRecord(ReportRecord* record, ReportRecord* parent = nullptr);
    // Removes and deletes the record with its children.
    void RemoveRecord(ReportRecord* record);
    void RemoveAll();
    // Exchanges two sibling records; false when they are not siblings.
    bool SwapRecords(ReportRecord* a, ReportRecord* b);

    int GetTopCount() const { return static_cast<int>(m_top.size()); }
    ReportRecord* GetTopRecord(int row) const;
    ReportRecord* RecordAt(const QModelIndex& index) const;
    ReportRecordItem* ItemAt(const QModelIndex& index) const;
    QModelIndex IndexOf(const ReportRecord* record, int column = 0) const;

    QModelIndex index(int row, int column,
                      const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role) override;

private:
    std::vector<std::unique_ptr<ReportRecord>>& Siblings(ReportRecord* parent);

    std::vector<std::unique_ptr<ReportRecord>> m_top;
    ReportCellData m_cells;
};
