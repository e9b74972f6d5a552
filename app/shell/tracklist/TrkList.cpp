/*
 * Shows the track tree as a report list and ties it to the shared tracks state and the event bus.
 * Bus events make the model catch up with the tree, texts, checks and bold rows; the user's
 * selection, expansion and check clicks go the other way, into the state. m_suppressSelection
 * breaks the loop between the two, and m_suppressRefresh holds back text refreshes during a
 * removal. The event filter notes mouse presses and releases before the view handles them, so that
 * the click handlers can tell a rename from a selection or a double click.
 */
#include "app/shell/tracklist/TrkList.h"

#include <algorithm>
#include <unordered_set>

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleHints>
#include <QTreeView>

#include "app/document/bus/GEventManagerImpl.h"
#include "app/document/files/TracksFileUI.h"
#include "app/document/tree/TrackTreeChangesI.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/document/tree/TrackViewSeam.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "app/document/treecommands/TrackTreeEdits.h"
#include "app/shell/shared/FileDropTarget.h"
#include "app/shell/tracklist/TrackDeletion.h"
#include "app/shell/tracklist/TrackTreeModel.h"
#include "app/shell/tracklist/TrkListCells.h"
#include "baseui/AppMessageBox.h"
#include "baseui/MenuBuilder.h"
#include "baseui/WidgetIds.h"
#include "commonui/OptUnits.h"
#include "commonui/ReportColumns.h"
#include "commonui/UnitsDisp.h"
#include "core/String.h"

namespace {

TracksStateHolderImpl& State()
{
    return TracksStateHolderImpl::Instance();
}

}  // namespace

TrkList::TrkList(TracksFileUI& files, QWidget* parent)
    : ReportControl(parent), m_files(files), m_menu(*this, files)
{
    WidgetIds::SetControlId(this, CONTROL);
    m_model = new TrackTreeModel(TrackTreeHolder::Instance(), State().GetTracksState(),
                                 State().GetTrackColors(), this);
    m_renameTimer.setSingleShot(true);
    connect(&m_renameTimer, &QTimer::timeout, this, [this] { OnRenameTimer(); });
}

TrkList::~TrkList()
{
    // The column manager saves the layout from the header, which must still be there.
    m_columns.reset();
    m_colorItem.reset();
}

// Does its work on the first call only. The signals and bus events are connected before the first
// Sync, so expansions made by it pass through the same handlers as the user's.
void TrkList::Init()
{
    if (m_initialised)
        return;
    m_initialised = true;
    SetModel(m_model);
    QTreeView* tree = GetTreeView();
    tree->setObjectName(QStringLiteral("track-list"));
    // Editing starts through RenameFocused instead, since a plain click must first be told from a
    // double click.
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setExpandsOnDoubleClick(false);
    tree->setDragEnabled(false);
    tree->setItemDelegateForColumn(
        TrackTreeModel::NAME,
        new TrkNameDelegate(this, [this](int id, const QString& text) { OnNameEdited(id, text); }));
    tree->setItemDelegateForColumn(TrackTreeModel::COLOR, new TrkColorDelegate(this));
    SetUpColumns();
    connect(this, &ReportControl::SelectionChanged, this, [this] { OnSelectionChanged(); });
    connect(tree, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { OnClicked(i); });
    connect(tree, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { OnDoubleClicked(i); });
    // The flag holds the row's expansion, and ExpandMade reads it back when a node gets a new row.
    connect(tree, &QTreeView::expanded, this,
            [this](const QModelIndex& i) { State().SetTrackFlag(m_model->GetId(i), true); });
    connect(tree, &QTreeView::collapsed, this,
            [this](const QModelIndex& i) { State().SetTrackFlag(m_model->GetId(i), false); });
    m_dropTarget = new FileDropTarget(
        tree->viewport(), [this](const std::wstring& path) { m_files.GetQueue().OpenFile(path); });
    Subscribe();
    // Rows of a document opened before the list was made.
    ExpandMade(m_model->Sync({}));
}

void TrkList::SetUpColumns()
{
    m_columns = std::make_unique<ReportColumns>(this, &m_colSettings);
    m_columns->SetDefaultMinWidth(20);
    m_columns->SetDefaultSortable(false);
    m_columns->SetDefaultAlignment(2);
    m_columns->SetAutoColumnSizing(true);
    m_columns->AddColumn(TrackTreeModel::NAME, TITLE_NAME, 320, true);
    m_columns->AddColumn(TrackTreeModel::START, TITLE_START, 120, true);
    m_columns->AddColumn(TrackTreeModel::FINISH, TITLE_FINISH, 90, true);
    m_columns->AddColumn(TrackTreeModel::DURATION, TITLE_DURATION, 100, false);
    m_columns->AddColumn(TrackTreeModel::DISTANCE, TITLE_DISTANCE, 60, false);
    m_columns->AddColumn(TrackTreeModel::POINTS, TITLE_POINTS, 40, false);
    m_columns->AddColumn(TrackTreeModel::COLOR, TITLE_COLOR, 22, true);
    m_columns->SetAutosize(TrackTreeModel::COLOR, false);
    m_columns->SetAlignment(TrackTreeModel::NAME, 0);
    m_columns->SetUnremovable(TrackTreeModel::NAME);
    // Each column keeps its own minimum; the style's would widen the colour column.
    GetHeader()->setMinimumSectionSize(1);
    m_columns->Init();
    TitleDistance();
    // After the column manager's own handler, whose menu may have restored the titles.
    QHeaderView* header = GetHeader();
    connect(header, &QHeaderView::customContextMenuRequested, this, [this] {
        TitleDistance();
        m_columns->OnTitlesUpdated();
    });
}

void TrkList::TitleDistance()
{
    const UnitsConv::DistanceUnits large =
        UnitsConv::GetLargeDistUnits(OptUnits::GetInstance().GetMeasuringSystem());
    m_columns->AddTextToTitle(TrackTreeModel::DISTANCE,
                              L" (" + UnitsDisp::GetUnitNotation(large) + L")");
}

void TrkList::Subscribe()
{
    GEventManagerImpl& bus = GEventManagerImpl::Instance();
    // The handlers hold a guarded pointer, so an event that comes after the list is destroyed does
    // nothing.
    const QPointer<TrkList> self(this);
    const auto when = [self](void (TrkList::*handler)()) {
        return [self, handler] {
            if (self)
                (self.data()->*handler)();
        };
    };
    bus.Subscribe({GEvent::FILE_SAVED, GEvent::POINTS_CHANGED, GEvent::ATTRS_CHANGED,
                   GEvent::POINT_ERASED, GEvent::POINT_EDITED, GEvent::POINT_INSERTED},
                  when(&TrkList::RefreshTexts), 0);
    bus.Subscribe(
        {GEvent::UNIT_OPTIONS},
        [self] {
            if (!self)
                return;
            // Texts and title change together, or kilometres would stand under a title in miles.
            self->m_model->RefreshTexts();
            self->TitleDistance();
            self->m_columns->OnTitlesUpdated();
        },
        1);
    bus.Subscribe({GEvent::TREE_CHANGED}, when(&TrkList::OnTreeChanged), 1);
    bus.Subscribe({GEvent::ACTIVE_CHANGED}, when(&TrkList::OnActiveChanged), 1);
    bus.Subscribe(
        {GEvent::CURRENT_POINT},
        [self] {
            if (self)
                self->m_model->RefreshBold();
        },
        0);
    bus.Subscribe(
        {GEvent::HIDDEN_CHANGED},
        [self] {
            if (self)
                self->m_model->RefreshChecks();
        },
        1);
}

void TrkList::RefreshTexts()
{
    // RemoveRows sets the flag and refreshes once itself, so that a large removal does not compute
    // the texts again at each event.
    if (!m_suppressRefresh)
        m_model->RefreshTexts();
}

void TrkList::OnTreeChanged()
{
    const boost::shared_ptr<TrackTreeChangesI> change =
        GEventManagerImpl::Instance().GetEventData();
    if (!change)
        return;
    // Asked before Sync, which fills the rows. When the first rows come into an empty list, the
    // change's focus row is selected and zoomed to.
    const bool wasEmpty = m_model->rowCount() == 0;
    std::vector<int> removed;
    change->GetRemovedIds(removed);
    {
        // Rows leaving the selection are no choice of the user's; ACTIVE_CHANGED follows the
        // state.
        const QScopedValueRollback<bool> quiet(m_suppressSelection, true);
        ExpandMade(m_model->Sync(removed));
    }
    const int focus = change->HasFocusId() ? change->GetFocusId() : -1;
    if (wasEmpty && m_model->HasRow(focus)) {
        // Selection handling is on again here, so the focused row also becomes the active track.
        // Locate needs the focus set first.
        GetView()->selectionModel()->setCurrentIndex(
            m_model->IndexOf(focus),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        Locate();
    }
    // Sync computes texts for new rows only, while the old ones may have changed statistics, such
    // as a folder's length.
    RefreshTexts();
    m_model->RefreshChecks();
}

void TrkList::ExpandMade(const std::vector<int>& made)
{
    const TracksStateI& state = State().GetTracksState();
    // Parents come before their children in made, so the branches open from the top down.
    for (int id : made)
        if (state.IsFlagged(id))
            GetTreeView()->expand(m_model->IndexOf(id));
}

std::vector<int> TrkList::Selection() const
{
    std::vector<int> ids;
    GetSelectedIds(ids);
    return ids;
}

// Brings the view in line with the tracks state, the reverse of OnSelectionChanged. Changes made
// here stay quiet, or they would be written back as the user's choice.
void TrkList::OnActiveChanged()
{
    const TracksStateI& state = State().GetTracksState();
    std::vector<int> active;
    state.GetActiveTracks(active);
    const int current = state.GetCurrentTrack();
    std::vector<int> mine;
    const int focused = GetSelectedIds(mine);
    std::sort(mine.begin(), mine.end());
    const QScopedValueRollback<bool> quiet(m_suppressSelection, true);
    if (mine != active)
        Select(active);
    if (current != focused && m_model->HasRow(current)) {
        const QModelIndex row = m_model->IndexOf(current);
        // A row under a collapsed parent has no place to scroll to, so its parents open first.
        ExpandUp(row);
        GetView()->scrollTo(row);
        GetView()->selectionModel()->setCurrentIndex(row, QItemSelectionModel::NoUpdate);
        Select(active);
    }
    m_model->RefreshBold();
}

void TrkList::OnSelectionChanged()
{
    // Set even when the change is quiet. The press marks the click fresh, then the view selects
    // the row and settles it here, so a rename starts from a click on a row already selected.
    m_clickState = CLICK_SETTLED;
    if (m_suppressSelection)
        return;
    std::vector<int> ids;
    const int focused = GetSelectedIds(ids);
    State().SetActiveTracks(ids, focused);
}

QSize TrkList::sizeHint() const
{
    QSize size = ReportControl::sizeHint();
    const QTreeView* tree = GetTreeView();
    const QHeaderView* header = GetHeader();
    if (!tree || !header)
        return size;
    // Room for the frame on both sides and a vertical scroll bar, then for each visible column the
    // wider of its title and its usual cell.
    int width = 2 * tree->frameWidth() + tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int column = 0; column < header->count(); ++column) {
        if (!header->isSectionHidden(column))
            width += std::max({header->sectionSizeHint(column), UsualCellWidth(*tree, column),
                               column == TrackTreeModel::COLOR ? header->sectionSize(column) : 0});
    }
    size.setWidth(width);
    return size;
}

// Tests against the row's name cell whichever column was hit, so a point in another column gives
// HIT_NONE.
TrkList::HitArea TrkList::HitTest(const QModelIndex& row, const QPoint& point) const
{
    const QModelIndex name = m_model->IndexOf(m_model->GetId(row), TrackTreeModel::NAME);
    if (!name.isValid())
        return HIT_NONE;
    const QRect cell = GetView()->visualRect(name);
    if (!cell.contains(point))
        return HIT_NONE;
    // Also takes the points left of the glyph, within the cell.
    if (point.x() <= TrkNameDelegate::GlyphRect(cell).right())
        return HIT_CHECK;
    const QFont font = TrkNameDelegate::CaptionFont(GetView()->font(), name);
    // Only the caption's own rectangle counts, so a click in the empty rest of a wide name column
    // starts no rename.
    if (TrkNameDelegate::CaptionRect(cell, font, name.data().toString()).contains(point))
        return HIT_TEXT;
    return HIT_NONE;
}

void TrkList::OnClicked(const QModelIndex& index)
{
    // The release that ends a double click can also report a click. The flag stands until the next
    // left press.
    if (m_afterDoubleClick)
        return;
    if (index.column() == TrackTreeModel::COLOR) {
        OpenColorPopup(index);
        return;
    }
    OnNameClicked(index, HitTest(index, m_releasePoint));
}

void TrkList::OnNameClicked(const QModelIndex& row, HitArea area)
{
    const int id = m_model->GetId(row);
    if (area == HIT_CHECK) {
        State().SetTrackHidden(id, TracksStateHolderImpl::TOGGLE, true);
        return;
    }
    // A rename needs a click on the caption in a fresh state, with neither a selection change nor
    // the gain of focus behind it.
    if (area != HIT_TEXT || m_clickState != CLICK_FRESH)
        return;
    m_clickState = CLICK_WAITING;
    // Waits out a possible second click, for at least 500 ms: an interval of 400 gives 500, one of
    // 700 stays 700.
    m_renameTimer.start(std::max(QGuiApplication::styleHints()->mouseDoubleClickInterval(), 500));
}

void TrkList::OnRenameTimer()
{
    m_renameTimer.stop();
    // A double click or a new selection, for example, came while the timer ran, so the rename is
    // dropped.
    if (m_clickState == CLICK_SETTLED) {
        m_clickState = CLICK_FRESH;
        return;
    }
    RenameFocused();
}

void TrkList::OnDoubleClicked(const QModelIndex& index)
{
    m_clickState = CLICK_SETTLED;
    if (HitTest(index, m_releasePoint) != HIT_CHECK)
        Locate();
}

void TrkList::OpenColorPopup(const QModelIndex& cell)
{
    const int id = m_model->GetId(cell);
    const QVariant color = cell.data(TrackTreeModel::COLOR_ROLE);
    if (!color.isValid())
        return;
    // Held in a member, so that it lives on after OnClick returns, until the next popup or the
    // list's end.
    m_colorItem = std::make_unique<TrkColorRecordItem>(id);
    m_colorItem->SetColor(color.toUInt());
    ReportClickArgs args;
    args.control = this;
    args.viewport = GetView()->viewport();
    args.cellRect = GetView()->visualRect(cell);
    args.point = m_releasePoint;
    m_colorItem->OnClick(args);
}

void TrkList::Locate()
{
    const int id = GetFocusedId();
    if (id > 0)
        TrackViewSeam::ZoomToTracks({id});
}

void TrkList::RenameFocused()
{
    const QModelIndex name = m_model->IndexOf(GetFocusedId(), TrackTreeModel::NAME);
    if (!name.isValid())
        return;
    m_clickState = CLICK_FRESH;
    GetView()->scrollTo(name);
    GetView()->edit(name);
}

void TrkList::OnNameEdited(int id, const QString& text)
{
    std::wstring name = text.toStdWString();
    String::Trim(name);
    const TrackRowTexts* texts = m_model->GetTexts(id);
    // Compared with the editor's first text, not the caption: a modified file's caption ends in a
    // star that the user never typed.
    if (!texts || name.empty() || name == texts->editText)
        return;
    if (TrackTreeEdits::RenameTreeNode(id, name, m_files))
        RefreshTexts();
}

std::vector<QModelIndex> TrkList::VisibleRows() const
{
    std::vector<QModelIndex> rows;
    const QTreeView* tree = GetTreeView();
    // Follows the rows as shown, so children of collapsed rows are left out. The indexes hold only
    // until the model's rows change.
    for (QModelIndex row = m_model->index(0, 0); row.isValid(); row = tree->indexBelow(row))
        rows.push_back(row);
    return rows;
}

void TrkList::FocusRow(const QModelIndex& row)
{
    GetView()->selectionModel()->setCurrentIndex(
        row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TrkList::FocusFile(int file)
{
    const QModelIndex row = m_model->IndexOf(file);
    if (row.isValid())
        FocusRow(row);
}

// Works in steps that can each stop it: a question about the parts to go, then the saving of
// changed files, then the removal.
void TrkList::DeleteSelected()
{
    const std::vector<int> ids = Selection();
    if (ids.empty())
        return;
    const std::vector<int> parts = TrackDeletion::PartsToDelete(TrackTreeHolder::Instance(), ids);
    if (!parts.empty()) {
        const TrackRowTexts* texts = m_model->GetTexts(parts.front());
        const std::wstring question = TrackDeletion::Question(
            TrackTreeHolder::Instance(), parts, texts ? texts->caption : std::wstring());
        if (AppMessageBox::Show(question, AppMessageBox::YesNo | AppMessageBox::IconQuestion) !=
            AppMessageBox::IdYes)
            return;
    }
    std::vector<int> files;
    const TrackTreeReaderI& reader = *TrackTreeHolder::Instance().GetReader();
    for (int id : ids)
        if (reader.IsFile(id))
            files.push_back(id);
    // The rows go once the files' changes are saved, which may be some ticks later.
    const QPointer<QAbstractItemView> view = GetView();
    // The ids are copied and the view is guarded, because the answer may come after the selection
    // has changed or the list has gone.
    m_files.QuerySaveFiles(files, true, [this, ids, view](bool goOn) {
        if (goOn && view)
            RemoveRows(ids);
    });
}

void TrkList::RemoveRows(const std::vector<int>& ids)
{
    // Used to find the place of the first chosen row, as these indexes are void after the removal.
    // With rows A B C D and B C chosen the place is 1 and the focus goes to D; with D chosen it is
    // 3, cut to 2, which is C.
    const std::vector<QModelIndex> before = VisibleRows();
    const std::unordered_set<int> chosen(ids.begin(), ids.end());
    const auto firstChosen =
        std::find_if(before.begin(), before.end(),
                     [&](const QModelIndex& row) { return chosen.count(m_model->GetId(row)) > 0; });
    const size_t first = static_cast<size_t>(firstChosen - before.begin());
    {
        const QScopedValueRollback<bool> quiet(m_suppressRefresh, true);
        TrackTreeEdits::RemoveTracksFromTree(ids);
    }
    RefreshTexts();
    const std::vector<QModelIndex> after = VisibleRows();
    // An empty list has no row to focus.
    if (!after.empty())
        FocusRow(after[std::min(first, after.size() - 1)]);
    GetView()->setFocus();
    m_model->RefreshChecks();
}

// True means the key is used up and the view does not see it. Delete and select all act on the
// press; space and enter act on the release, with their presses swallowed so that the view does
// not act on them.
bool TrkList::OnKey(QKeyEvent* key, bool press)
{
    const int code = key->key();
    const bool enter = code == Qt::Key_Return || code == Qt::Key_Enter;
    if (press) {
        if (!key->isAutoRepeat())
            m_lastKeyDown = code;
        if (code == Qt::Key_Delete) {
            DeleteSelected();
            return true;
        }
        if (key->matches(QKeySequence::SelectAll)) {
            SelectAll();
            return true;
        }
        return code == Qt::Key_Space || enter;
    }
    if (key->isAutoRepeat())
        return false;
    if (code == Qt::Key_Space && !(key->modifiers() & Qt::ControlModifier)) {
        State().SetTracksHidden(Selection(), TracksStateHolderImpl::TOGGLE, true);
        return true;
    }
    // Zooms only if the last key pressed in the list was Enter too, so the release of an Enter
    // that began in a dialog after another key passes by.
    if (enter && (m_lastKeyDown == Qt::Key_Return || m_lastKeyDown == Qt::Key_Enter)) {
        Locate();
        return true;
    }
    return false;
}

bool TrkList::eventFilter(QObject* watched, QEvent* event)
{
    QAbstractItemView* view = GetView();
    if (view && watched == view) {
        if (event->type() == QEvent::FocusIn)
            m_clickState = CLICK_FOCUSED;
        else if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
                 OnKey(static_cast<QKeyEvent*>(event), event->type() == QEvent::KeyPress))
            return true;
    } else if (view && watched == view->viewport()) {
        // Cast only once the type says it is a mouse event.
        const auto mouse = [event] { return static_cast<QMouseEvent*>(event); };
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                if (mouse()->button() == Qt::LeftButton) {
                    // Focus given by the mouse arrives before the press, which then settles the
                    // state, so the click that brings the focus into the list starts no rename.
                    m_clickState = m_clickState == CLICK_FOCUSED ? CLICK_SETTLED : CLICK_FRESH;
                    m_afterDoubleClick = false;
                }
                break;
            case QEvent::MouseButtonDblClick:
                // Noted before the view handles the event, because the clicked and doubleClicked
                // signals carry no position.
                m_releasePoint = mouse()->position().toPoint();
                m_afterDoubleClick = true;
                break;
            case QEvent::MouseButtonRelease:
                m_releasePoint = mouse()->position().toPoint();
                break;
            default:
                break;
        }
    }
    return ReportControl::eventFilter(watched, event);
}

std::unique_ptr<QMenu> TrkList::MakeContextMenu()
{
    return m_menu.Make(this);
}

void TrkList::ShowContextMenu(const QPoint& screenPoint, bool onRow)
{
    if (!onRow || Selection().empty())
        return;
    const std::unique_ptr<QMenu> menu = MakeContextMenu();
    // An id of 0 stands for no command and runs nothing.
    if (const unsigned id = MenuBuilder::ExecForCommand(*menu, screenPoint))
        RunCommand(static_cast<TrkListMenu::Id>(id));
}

void TrkList::RunCommand(TrkListMenu::Id id)
{
    m_menu.Run(id);
}
