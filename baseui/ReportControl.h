#pragma once

#include <string>
#include <vector>

#include <QModelIndex>
#include <QPixmap>
#include <QWidget>

#include "baseui/ReportItemMetrics.h"

class QAbstractItemModel;
class QAbstractItemView;
class QContextMenuEvent;
class QHeaderView;
class QItemSelection;
class QTreeView;
class ReportRecord;
class ReportRecordModel;
class ReportVirtualModel;

// A report (grid) whose rows carry integer ids, so that lists are driven by the ids of the
// objects they show. Every operation reads a row's id from role kIdRole of its column 0 (-1
// without one), so a caller may bring a tree model of its own (SetModel).
//
// Tree mode (the default): a QTreeView over ReportRecordModel, filled with records (Add,
// AddRecord), or over the caller's model. Virtual mode (SetVirtualMode): a QTableView over a
// row count and a provider, asked only for the cells it shows; a row's id is its index.
//
// Select and SelectAll notify SelectionChanged once; selections the user makes notify too.
// Header sections are the model's columns (ReportColumns arranges them). GUI thread only.
class ReportControl : public QWidget
{
    Q_OBJECT

public:
    static const int kIdRole;

    explicit ReportControl(QWidget* parent = nullptr);
    ~ReportControl() override;

    // Switches to a virtual list; the provider is not owned and must outlive the control.
    void SetVirtualMode(int rowCount, int columnCount, ReportVirtualProviderI* provider);
    // Rows added or removed at the end; the rest of the view stays.
    void SetVirtualRowCount(int rowCount);
    // The provider's cells changed: the view asks again.
    void RedrawVirtual();
    bool IsVirtualMode() const { return m_virtual != nullptr; }
    // Shows the caller's tree model (not owned) in place of the records.
    void SetModel(QAbstractItemModel* model);
    // The columns of the records' model.
    void SetColumnCount(int count);
    // Icons for the rows: the strip cut into squares of that width, by index.
    void SetImageStrip(const QPixmap& strip, int iconWidth);

    QAbstractItemView* GetView() const { return m_view; }
    // The tree view in tree mode, null in virtual mode.
    QTreeView* GetTreeView() const;
    QHeaderView* GetHeader() const;
    QAbstractItemModel* GetModel() const;
    // The records' model while it is shown, else null.
    ReportRecordModel* GetRecords() const;

    // Appends a record of one item with the text and the row id; returns it.
    ReportRecord* Add(const std::wstring& text, unsigned itemData);
    // Appends the record (owned from now on) under the parent (null: top level).
    ReportRecord* AddRecord(ReportRecord* record, ReportRecord* parent = nullptr);
    // Records show as soon as they are added; this only repaints, for callers that add a
    // batch first.
    void Populate();
    void BeginUpdate();
    void EndUpdate();

    int GetId(const QModelIndex& row) const;
    int GetFocusedId() const;
    // The top-level row with the focus; -1 when none.
    int GetFocusedRow() const;
    // Gives the top-level row the focus and the selection alone, and scrolls it into view.
    void FocusRow(int row);
    // Appends the id of every selected row, in the selection's order; returns the focused id.
    int GetSelectedIds(std::vector<int>& ids) const;
    // The first selected row; invalid when none.
    QModelIndex GetSelectedRow() const;
    void SelectFocused();
    // The deepest match of the last branch among rows with that id; invalid when none.
    QModelIndex FindRow(int id) const;
    void Select(const std::vector<int>& ids);
    void SelectAll();
    void RemoveSelected();
    void MoveSelectedUp();
    void MoveSelectedDown();
    int GetTotalCount() const;
    // Expands every ancestor of the row, from the top down; the row itself stays as it is.
    void ExpandUp(const QModelIndex& row);
    // Starts the in-place editor of the cell.
    void EditItem(const QModelIndex& cell);

    // The context menu of the list, at a screen point, on a row or not. Nothing by default.
    virtual void ShowContextMenu(const QPoint& screenPoint, bool onRow);

signals:
    void SelectionChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void OnContextMenu(QContextMenuEvent* event, bool fromViewport);
    bool SwapRows(const QModelIndex& row, const QModelIndex& other);
    QModelIndex FindRowRecursive(const QModelIndex& parent, int id) const;

private:
    void InstallView(QAbstractItemView* view, QAbstractItemModel* model);
    void WatchSelection();
    void NotifySelection();
    void MoveSelected(int step);
    QModelIndex RowIndex(int row, const QModelIndex& parent) const;
    QItemSelection RowsSelection(std::vector<QModelIndex> rows) const;
    bool AllRowsSelected() const;
    int LastColumn() const;

    QAbstractItemView* m_view = nullptr;
    ReportRecordModel* m_records = nullptr;
    ReportVirtualModel* m_virtual = nullptr;
    std::vector<QPixmap> m_icons;
    int m_quietSelection = 0;
};
