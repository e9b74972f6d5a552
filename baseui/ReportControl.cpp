/*
 * Hosts one item view at a time, a tree or a virtual table, and offers the same row operations
 * over both. InstallView puts a view and its model in place, and WatchSelection then forwards the
 * changes of its selection model. The row operations work through the model and selection model of
 * the current view, so they follow whatever is shown; removing records needs GetRecords, which is
 * null while another model is shown. Bulk selection raises m_quietSelection while it changes the
 * rows and then emits a single signal.
 */
#include "baseui/ReportControl.h"

#include <algorithm>
#include <unordered_map>

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

#include "baseui/ReportItemDelegate.h"
#include "baseui/ReportRecordModel.h"
#include "baseui/ReportRows.h"
#include "baseui/ReportVirtualModel.h"

const int ReportControl::kIdRole = ReportCellData::kIdRole;

ReportControl::ReportControl(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_records = new ReportRecordModel(this);
    // The models keep a pointer to m_icons, which SetImageStrip refills in place, so a new strip
    // needs no further call to them.
    m_records->CellData().SetIcons(&m_icons);
    auto* tree = new QTreeView(this);
    // Lets the tree take one row's height for all of them instead of measuring each, which matters
    // on long lists.
    tree->setUniformRowHeights(true);
    tree->setAllColumnsShowFocus(true);
    InstallView(tree, m_records);
}

ReportControl::~ReportControl() = default;

// Replaces the current view, if any, and sets up the new one. The steps are ordered: m_view must
// be set before GetHeader, which reads it, and the model must be set before WatchSelection,
// because setModel creates the selection model to connect to.
void ReportControl::InstallView(QAbstractItemView* view, QAbstractItemModel* model)
{
    if (m_view && m_view != view) {
        layout()->removeWidget(m_view);
        delete m_view;
    }
    m_view = view;
    // Selections are whole rows, which lets the rest of the class read a selection range by its
    // top and bottom alone.
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setEditTriggers(QAbstractItemView::EditKeyPressed);
    view->setItemDelegate(new ReportItemDelegate(this));
    view->setModel(model);
    // Context menu events can arrive at the view or at its viewport, so both are watched;
    // eventFilter passes on which one it was.
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    if (QHeaderView* header = GetHeader()) {
        header->setSectionsMovable(true);
        header->setStretchLastSection(false);
        // A title too long for its column keeps its start: a right-aligned one would otherwise
        // lose its first letters.
        header->setTextElideMode(Qt::ElideRight);
    }
    layout()->addWidget(view);
    WatchSelection();
}

// The connection belongs to one selection model, so this must run again whenever the view gets a
// new one. The counter is tested when the signal arrives, so changes made while it is above zero
// pass silently.
void ReportControl::WatchSelection()
{
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (m_quietSelection == 0)
            emit SelectionChanged();
    });
}

void ReportControl::SetVirtualMode(int rowCount, int columnCount, ReportVirtualProviderI* provider)
{
    auto* model = new ReportVirtualModel(rowCount, columnCount, provider, this);
    model->CellData().SetIcons(&m_icons);
    auto* table = new QTableView(this);
    // Hidden before the model comes, so the header never sizes a section per row.
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Every row gets the same height from the font: a font 16 pixels high gives rows of 20.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
    table->setShowGrid(false);
    table->setWordWrap(false);
    table->setCornerButtonEnabled(false);
    // The previous virtual model must outlive the view that shows it. InstallView deletes that
    // view, and only then is the model deleted; on the first switch there is none and the delete
    // does nothing.
    QAbstractItemModel* old = m_virtual;
    m_virtual = model;
    InstallView(table, model);
    delete old;
}

void ReportControl::SetVirtualRowCount(int rowCount)
{
    if (m_virtual)
        m_virtual->SetRowCount(rowCount);
}

void ReportControl::RedrawVirtual()
{
    if (m_virtual)
        m_virtual->Refresh();
}

// Has no effect in virtual mode or for a null model. The records' model stays alive behind the new
// one, so Add and AddRecord still fill it, but nothing of that shows.
void ReportControl::SetModel(QAbstractItemModel* model)
{
    if (m_virtual || !model)
        return;
    QItemSelectionModel* old = m_view->selectionModel();
    m_view->setModel(model);
    delete old;
    WatchSelection();
}

void ReportControl::SetColumnCount(int count)
{
    m_records->SetColumnCount(count);
}

void ReportControl::SetImageStrip(const QPixmap& strip, int iconWidth)
{
    // Cleared before the width is checked, so a width of zero or less leaves no icons. The check
    // also keeps the loop below from running forever, as x would not grow.
    m_icons.clear();
    if (iconWidth <= 0)
        return;
    // Only whole icons are cut: a strip 50 wide with icons of 16 gives those at 0, 16 and 32, and
    // the last 2 pixels are dropped.
    for (int x = 0; x + iconWidth <= strip.width(); x += iconWidth)
        m_icons.push_back(strip.copy(x, 0, iconWidth, strip.height()));
    m_view->viewport()->update();
}

QTreeView* ReportControl::GetTreeView() const
{
    return qobject_cast<QTreeView*>(m_view);
}

QHeaderView* ReportControl::GetHeader() const
{
    if (auto* tree = qobject_cast<QTreeView*>(m_view))
        return tree->header();
    if (auto* table = qobject_cast<QTableView*>(m_view))
        return table->horizontalHeader();
    return nullptr;
}

QAbstractItemModel* ReportControl::GetModel() const
{
    return m_view->model();
}

// Compares with the model on show rather than testing a mode, so it is null both in virtual mode
// and over a caller's model. Callers use that to tell whether records can be edited.
ReportRecordModel* ReportControl::GetRecords() const
{
    return m_view->model() == m_records ? m_records : nullptr;
}

ReportRecord* ReportControl::Add(const std::wstring& text, unsigned itemData)
{
    auto* record = new ReportRecord;
    record->AddItem(new ReportRecordItem(text, itemData));
    return AddRecord(record);
}

ReportRecord* ReportControl::AddRecord(ReportRecord* record, ReportRecord* parent)
{
    m_records->AddRecord(record, parent);
    return record;
}

void ReportControl::Populate()
{
    m_view->viewport()->update();
}

// The calls do not nest: after two calls here, a single EndUpdate turns painting on again.
void ReportControl::BeginUpdate()
{
    setUpdatesEnabled(false);
}

void ReportControl::EndUpdate()
{
    setUpdatesEnabled(true);
    m_view->viewport()->update();
}

void ReportControl::ExpandUp(const QModelIndex& row)
{
    QTreeView* tree = GetTreeView();
    if (!tree || !row.isValid())
        return;
    // Parents can only be walked upwards, so they are gathered first and expanded in reverse,
    // starting with the outermost.
    std::vector<QModelIndex> ancestors;
    for (QModelIndex up = row.parent(); up.isValid(); up = up.parent())
        ancestors.push_back(up);
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it)
        tree->expand(*it);
}

void ReportControl::EditItem(const QModelIndex& cell)
{
    m_view->setCurrentIndex(cell);
    m_view->edit(cell);
}

int ReportControl::GetFocusedRow() const
{
    const QModelIndex current = m_view->currentIndex();
    if (!current.isValid())
        return -1;
    // Climbs to the top-level ancestor. It equals the focused index only when that has no parent,
    // so a focused child row gives -1 and not its row number within its parent.
    QModelIndex top = current;
    while (top.parent().isValid())
        top = top.parent();
    return top == current ? current.row() : -1;
}

void ReportControl::FocusRow(int row)
{
    const QModelIndex cell = GetModel()->index(row, 0);
    if (!cell.isValid())
        return;
    m_view->selectionModel()->setCurrentIndex(
        cell, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_view->scrollTo(cell);
}

void ReportControl::ShowContextMenu(const QPoint&, bool) {}

bool ReportControl::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ContextMenu &&
        (watched == m_view || watched == m_view->viewport())) {
        OnContextMenu(static_cast<QContextMenuEvent*>(event), watched == m_view->viewport());
        // The event is consumed here, so the view does not handle it as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Works out where the menu opens and whether it is on a row, then calls ShowContextMenu. A
// keyboard request has no useful mouse position, so it opens at the focused cell, or at the
// control's top left corner with no row when nothing has the focus.
void ReportControl::OnContextMenu(QContextMenuEvent* event, bool fromViewport)
{
    QWidget* viewport = m_view->viewport();
    if (event->reason() == QContextMenuEvent::Keyboard) {
        const QModelIndex focused = m_view->currentIndex();
        if (!focused.isValid()) {
            ShowContextMenu(mapToGlobal(QPoint(0, 0)), false);
            return;
        }
        const QRect cell = m_view->visualRect(focused);
        // A third of the way across the viewport, at the bottom edge of the focused cell: a
        // viewport 301 wide gives x = 100.
        const QPoint point((viewport->width() - 1) / 3, cell.bottom());
        ShowContextMenu(viewport->mapToGlobal(point), true);
        return;
    }
    // indexAt expects viewport coordinates, so a position that came through the view itself is
    // mapped first.
    const QPoint local = fromViewport ? event->pos() : viewport->mapFrom(m_view, event->pos());
    const QModelIndex hit = m_view->indexAt(local);
    // A click on a selected row keeps the whole selection, so the menu can act on several rows. A
    // click on another row selects that row alone, and one on empty space changes nothing.
    if (hit.isValid() && !m_view->selectionModel()->isRowSelected(hit.row(), hit.parent()))
        m_view->selectionModel()->setCurrentIndex(
            hit, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ShowContextMenu(event->globalPos(), hit.isValid());
}

// ---- row ids, the selection and record edits ----

int ReportControl::GetId(const QModelIndex& row) const
{
    return ReportRows::IdOf(row);
}

int ReportControl::GetFocusedId() const
{
    return GetId(m_view->currentIndex());
}

int ReportControl::GetSelectedIds(std::vector<int>& ids) const
{
    // Ranges, not selectedRows(): that makes an index per row and sorts them, seconds on a
    // million rows.
    const QItemSelection selection = m_view->selectionModel()->selection();
    // In virtual mode the row number is the id, so no index is made and the provider is not asked.
    // The ids are appended, so the caller's vector keeps what it held.
    for (const QItemSelectionRange& range : selection) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            ids.push_back(m_virtual ? row : GetId(RowIndex(row, range.parent())));
    }
    return GetFocusedId();
}

// Takes the top of the first range as the selection model holds it, which need not be the topmost
// selected row on screen.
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
    // When the first selected row already has the focus nothing is done, so a selection of several
    // rows survives.
    const QModelIndex first = GetSelectedRow();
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
    return std::max(GetModel()->columnCount() - 1, 0);
}

QModelIndex ReportControl::FindRow(int id) const
{
    // Here an id is an index, so the lookup is a range check; a negative id or one past the end
    // gives an invalid index.
    if (m_virtual)
        return id >= 0 && id < m_virtual->rowCount() ? RowIndex(id, QModelIndex()) : QModelIndex();
    return FindRowRecursive(QModelIndex(), id);
}

QModelIndex ReportControl::FindRowRecursive(const QModelIndex& parent, int id) const
{
    return ReportRows::Find(*GetModel(), parent, id);
}

QItemSelection ReportControl::RowsSelection(std::vector<QModelIndex> rows) const
{
    return ReportRows::Selection(std::move(rows), LastColumn());
}

// Selects exactly the rows with these ids; ids without a row are skipped, so an empty or unknown
// list clears the selection. The current index does not move.
void ReportControl::Select(const std::vector<int>& ids)
{
    std::vector<QModelIndex> rows;
    rows.reserve(ids.size());
    if (m_virtual) {
        for (int id : ids)
            if (id >= 0 && id < m_virtual->rowCount())
                rows.push_back(RowIndex(id, QModelIndex()));
    } else {
        const std::unordered_map<int, QModelIndex> byId = ReportRows::ById(*GetModel());
        for (int id : ids) {
            const auto it = byId.find(id);
            if (it != byId.end())
                rows.push_back(it->second);
        }
    }
    // Keeps the selection model's own signal from being passed on. NotifySelection then emits
    // once, even if the selection came out the same as before.
    ++m_quietSelection;
    m_view->selectionModel()->select(RowsSelection(std::move(rows)),
                                     QItemSelectionModel::ClearAndSelect);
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
        // Walks the rows as the tree lays them out, so children of collapsed rows are not required
        // to be selected.
        for (QModelIndex row = GetModel()->index(0, 0); row.isValid(); row = tree->indexBelow(row))
            if (!selection->isRowSelected(row.row(), row.parent()))
                return false;
        return true;
    }
    // A flat list: the selected row intervals must cover every row.
    return ReportRows::CoversAll(selection->selection(), GetModel()->rowCount());
}

void ReportControl::SelectAll()
{
    if (GetModel()->rowCount() == 0 || AllRowsSelected())
        return;
    ++m_quietSelection;
    m_view->selectAll();
    --m_quietSelection;
    NotifySelection();
}

void ReportControl::RemoveSelected()
{
    ReportRecordModel* records = GetRecords();
    if (!records)
        return;
    // Holds record pointers, not indexes, because a QModelIndex goes stale once rows are removed.
    std::vector<ReportRecord*> doomed;
    for (const QItemSelectionRange& range : m_view->selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            if (ReportRecord* record = records->RecordAt(RowIndex(row, range.parent())))
                doomed.push_back(record);
    if (doomed.empty())
        return;
    std::sort(doomed.begin(), doomed.end());
    doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
    // A record under another doomed record goes with it.
    std::vector<ReportRecord*> removals;
    for (ReportRecord* record : doomed)
        if (!ReportRows::IsUnder(record, doomed))
            removals.push_back(record);
    // The focus goes to the row that now stands where the first removed row stood.
    const QModelIndex first = GetSelectedRow();
    ReportRecord* firstRecord = records->RecordAt(first);
    // Climbs from the first selected row to the outermost doomed record above it, since that is
    // the one whose removal leaves the gap. Its parent and row are read before the removals, while
    // the record still exists.
    while (firstRecord && ReportRows::IsUnder(firstRecord, doomed))
        firstRecord = firstRecord->GetParentRecord();
    ReportRecord* parent = firstRecord ? firstRecord->GetParentRecord() : nullptr;
    const int firstRow = firstRecord ? firstRecord->GetRow() : 0;
    for (ReportRecord* record : removals)
        records->RemoveRecord(record);
    const QModelIndex parentIndex = records->IndexOf(parent);
    const int count = records->rowCount(parentIndex);
    QModelIndex focus = parentIndex;
    // The row is capped to the last one left: with rows 0 to 4 and 3 and 4 removed, min(3, 2) puts
    // the focus on row 2. If the parent has no children left, the parent itself gets the focus.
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
    // At either end there is no sibling, the index is invalid and the row stays.
    const QModelIndex other = row.sibling(row.row() + step, 0);
    if (other.isValid())
        SwapRows(row, other);
}

bool ReportControl::SwapRows(const QModelIndex& row, const QModelIndex& other)
{
    if (!row.isValid() || !other.isValid())
        return false;
    if (ReportRecordModel* records = GetRecords())
        return records->SwapRecords(records->RecordAt(row), records->RecordAt(other));
    if (m_virtual)
        return false;
    // moveRow names the row to insert before, counted while the moved row is still in place. Row 2
    // going below row 3 therefore needs 4, while row 2 going above row 1 needs 1.
    const int destination = other.row() > row.row() ? other.row() + 1 : other.row();
    return GetModel()->moveRow(row.parent(), row.row(), other.parent(), destination);
}

int ReportControl::GetTotalCount() const
{
    if (ReportRecordModel* records = GetRecords())
        return records->GetTopCount();
    // Without records only the top-level rows count, not their children.
    return GetModel()->rowCount();
}
