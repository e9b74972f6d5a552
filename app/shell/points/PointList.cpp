/*
 * Ties a virtual table of track points to the tracks state, the event bus and the map. Rebuild
 * makes a navigator for one track, hands it to the row provider and sets the row count; point
 * edits go through RefreshRows, which keeps that navigator. The current point travels both ways:
 * FollowCurrentPoint focuses the row of the state's point, and OnSelectionChanged writes the
 * focused row's point back to the state. m_reentry is set around changes the list makes itself, so
 * that one direction does not set off the other. Init has to run before the list can show
 * anything.
 */
#include "app/shell/points/PointList.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTableView>

#include "app/document/bus/GEventManagerImpl.h"
#include "app/document/bus/ViewSettings.h"
#include "app/document/model/TrackI.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/document/tree/TrackViewSeam.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "app/document/treecommands/TrackPointEdits.h"
#include "app/shell/points/PointListCells.h"
#include "app/shell/points/PointListImages.h"
#include "baseui/MenuBuilder.h"
#include "baseui/WidgetIds.h"
#include "commonui/OptUnits.h"
#include "commonui/ReportColumns.h"
#include "commonui/UnitsDisp.h"

namespace {

TracksStateHolderImpl& State()
{
    return TracksStateHolderImpl::Instance();
}

bool ShowDeleted()
{
    return AppSettings::Instance().View().ShowDeleted().Get();
}

std::wstring Suffix(const std::wstring& unit)
{
    return L" (" + unit + L")";
}

}  // namespace

PointList::PointList(boost::function<std::wstring(int)> reasonText, QWidget* parent)
    : ReportControl(parent), m_provider(State().GetSelectedPoints(), std::move(reasonText))
{
    WidgetIds::SetControlId(this, CONTROL);
}

PointList::~PointList()
{
    // The column manager saves the layout from the header, which must still be there.
    m_columns.reset();
}

// The columns must exist before Subscribe, because the unit handler uses m_columns without a test.
// The flag is set first, so a second call cannot add a second set of bus handlers. The closing
// Rebuild shows the track that is already current, for which no event may follow.
void PointList::Init()
{
    if (m_initialised)
        return;
    m_initialised = true;
    SetVirtualMode(0, PointListCells::ITEM_COUNT, &m_provider);
    QAbstractItemView* view = GetView();
    view->setObjectName(QStringLiteral("point-list"));
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SetUpColumns();
    SetImageStrip(MakePointStatusStrip(), 16);
    connect(this, &ReportControl::SelectionChanged, this, [this] { OnSelectionChanged(); });
    connect(view, &QAbstractItemView::doubleClicked, this, [this] { ZoomToPoint(); });
    Subscribe();
    Rebuild(State().GetTracksState().GetCurrentTrack());
}

void PointList::SetUpColumns()
{
    using namespace PointListCells;
    m_columns = std::make_unique<ReportColumns>(this, &m_colSettings);
    m_columns->SetDefaultMinWidth(18);
    m_columns->SetDefaultSortable(false);
    m_columns->SetDefaultAlignment(2);
    // The item is the id that CellText later receives for the cell, the title a string id. The two
    // number their columns in different orders, so neither can be derived from the other.
    const struct
    {
        int item;
        Title title;
        int width;
        bool visible;
    } columns[] = {
        {STATUS, TITLE_STATUS, 18, true},
        {NUMBER, TITLE_NUMBER, 40, true},
        {DATE_TIME, TITLE_DATE_TIME, 130, true},
        {LEG_LENGTH, TITLE_LEG_LENGTH, 50, true},
        {SPEED, TITLE_SPEED, 50, true},
        {ACCEL, TITLE_ACCEL, 50, false},
        {ACCEL_V, TITLE_ACCEL_V, 50, false},
        {ACCEL_T, TITLE_ACCEL_T, 50, false},
        {ACCEL_N, TITLE_ACCEL_N, 50, false},
        {HEADING, TITLE_HEADING, 36, true},
        {COORDINATES, TITLE_COORDINATES, 156, true},
        {ELEVATION, TITLE_ELEVATION, 50, true},
        {TIME, TITLE_TIME, 60, false},
        {DATE, TITLE_DATE, 80, false},
        {ELAPSED, TITLE_ELAPSED, 60, false},
        {FROM_START, TITLE_FROM_START, 50, false},
        {GPS_SPEED, TITLE_GPS_SPEED, 50, true},
        {GPS_HEADING, TITLE_GPS_HEADING, 36, true},
        {HDOP, TITLE_HDOP, 36, true},
        {VDOP, TITLE_VDOP, 36, true},
        {PDOP, TITLE_PDOP, 36, true},
        {HEART_RATE, TITLE_HEART_RATE, 36, false},
        {CADENCE, TITLE_CADENCE, 36, false},
        {TEMPERATURE, TITLE_TEMPERATURE, 36, false},
    };
    for (const auto& column : columns) {
        m_columns->AddColumn(column.item, column.title, column.width, column.visible);
        m_columns->SetAutosize(column.item, false);
    }
    m_columns->SetUnremovable(NUMBER);
    // Each column keeps its own minimum; the style's would widen the status column.
    GetHeader()->setMinimumSectionSize(1);
    // Has to come before the connect below: Qt calls slots in the order they were connected, and
    // the titles are to be completed after the manager's handler has run.
    m_columns->Init();
    AddUnitTitles();
    // After the column manager's own handler, whose menu may have restored the titles.
    connect(GetHeader(), &QHeaderView::customContextMenuRequested, this, [this] {
        AddUnitTitles();
        m_columns->OnTitlesUpdated();
    });
}

// Reads the measuring system afresh on each call, so it can serve both the setup and a later
// change of units. Callers after the setup follow it with OnTitlesUpdated. A notation "m" is added
// to the title as " (m)".
void PointList::AddUnitTitles()
{
    using namespace PointListCells;
    const UnitsConv::MeasuringSystem system = OptUnits::GetInstance().GetMeasuringSystem();
    const std::wstring small =
        Suffix(UnitsDisp::GetUnitNotation(UnitsConv::GetSmallDistUnits(system)));
    const std::wstring speed = Suffix(UnitsDisp::GetUnitNotation(UnitsConv::GetSpeedUnits(system)));
    const std::wstring accel = Suffix(UnitsDisp::GetUnitNotation(UnitsConv::GetAccelUnits(system)));
    m_columns->AddTextToTitle(LEG_LENGTH, small);
    m_columns->AddTextToTitle(ELEVATION, small);
    m_columns->AddTextToTitle(
        FROM_START, Suffix(UnitsDisp::GetUnitNotation(UnitsConv::GetLargeDistUnits(system))));
    m_columns->AddTextToTitle(SPEED, speed);
    m_columns->AddTextToTitle(GPS_SPEED, speed);
    for (int item : {ACCEL, ACCEL_V, ACCEL_T, ACCEL_N})
        m_columns->AddTextToTitle(item, accel);
    m_columns->AddTextToTitle(HEART_RATE, Suffix(UnitsDisp::GetHeartRateNotation()));
    m_columns->AddTextToTitle(
        CADENCE, Suffix(UnitsDisp::GetCadenceNotation(UnitsDisp::REVOLUTIONS_PER_MINUTE)));
    m_columns->AddTextToTitle(TEMPERATURE, Suffix(UnitsDisp::GetUnitNotation(UnitsConv::CELSIUS)));
}

void PointList::Subscribe()
{
    GEventManagerImpl& bus = GEventManagerImpl::Instance();
    const QPointer<PointList> self(this);
    // Wraps a handler so that it holds a QPointer, which Qt sets to null when the widget is
    // destroyed; the bus can then go on calling it without touching a dead list.
    const auto when = [self](auto handler) {
        return [self, handler] {
            if (self)
                handler(*self);
        };
    };
    bus.Subscribe({GEvent::VIEW_SETTINGS}, when([](PointList& list) {
                      // Other view settings arrive by the same event, so the list is rebuilt only
                      // when the navigator's kind no longer matches the setting. A needless
                      // rebuild would clear the selection.
                      if (list.m_nav && list.m_nav->ShowsAll() != ShowDeleted())
                          list.Rebuild(list.m_listedTrack);
                  }),
                  1);
    // Cell texts are made as they are drawn, so new titles and a redraw are enough; rows and
    // navigator stay as they are.
    bus.Subscribe({GEvent::UNIT_OPTIONS}, when([](PointList& list) {
                      list.AddUnitTitles();
                      list.m_columns->OnTitlesUpdated();
                      list.RedrawVirtual();
                  }),
                  1);
    bus.Subscribe({GEvent::POINT_ERASED, GEvent::POINT_EDITED, GEvent::POINT_INSERTED},
                  when([](PointList& list) { list.RefreshRows(); }), 1);
    bus.Subscribe({GEvent::CURRENT_POINT}, when([](PointList& list) { list.FollowCurrentPoint(); }),
                  1);
    bus.Subscribe({GEvent::TREE_CHANGED}, when([](PointList& list) {
                      // When the listed track has left the tree the list is emptied, even if the
                      // tracks state should still name that track. A list that showed no track
                      // (-1) does not count as gone and takes up the current one.
                      const bool gone = list.m_listedTrack >= 0 &&
                                        !TrackTreeHolder::Instance().GetTrack(list.m_listedTrack);
                      list.Rebuild(gone ? -1 : State().GetTracksState().GetCurrentTrack());
                  }),
                  1);
    bus.Subscribe(
        {GEvent::POINTS_CHANGED, GEvent::ACTIVE_CHANGED},
        when([](PointList& list) { list.Rebuild(State().GetTracksState().GetCurrentTrack()); }), 1);
    bus.Subscribe({GEvent::RANGE_SELECTED}, when([](PointList& list) { list.RedrawVirtual(); }), 1);
}

// Replaces the navigator and all rows. A negative track gives no navigator and an empty list.
void PointList::Rebuild(int track)
{
    // Made before the old one goes, so each navigator has an address of its own.
    std::unique_ptr<PtListNavI> nav;
    if (track >= 0) {
        const TrackTreeHolder& holder = TrackTreeHolder::Instance();
        if (ShowDeleted())
            nav = std::make_unique<PtListNavAll>(holder, track);
        else
            nav = std::make_unique<PtListNavValidOnly>(holder, track);
    }
    // The provider lets go of the old navigator before the next line destroys it, and gets the new
    // one only when that is in place; otherwise a cell drawn in between could read freed memory.
    m_provider.SetNav(nullptr);
    m_nav = std::move(nav);
    m_listedTrack = track;
    const int count = m_nav ? m_nav->GetCount() : 0;
    m_track = -1;
    m_index = -1;
    m_provider.SetNav(m_nav.get());
    {
        // The old rows' selection is no choice of the user's.
        const QScopedValueRollback<bool> quiet(m_reentry, true);
        GetView()->selectionModel()->clear();
        SetVirtualRowCount(count);
        RedrawVirtual();
    }
    // Must stay outside the guarded block above: with m_reentry set it would record the point but
    // focus no row.
    FollowCurrentPoint();
    const std::pair<int, int> current = State().GetTracksState().GetCurrentPoint();
    if (!m_nav || current.first < 0 || current.second < 0 || count == 0)
        return;
    const int focused = m_nav->RowToIndex(GetFocusedRow());
    // A current point the list does not show moves onto the listed point focused for it.
    if (focused >= 0 && focused != current.second) {
        // For example, with points 0 to 9 of which only 8 and 9 are filtered, a list of valid
        // points has rows 0 to 7. If point 9 is current, row 7 is focused for it and point 7
        // becomes the current point.
        m_index = focused;
        const QScopedValueRollback<bool> quiet(m_reentry, true);
        State().SetCurrentPoint(current.first, focused);
    }
}

// Brings the rows up to date after an edit without a new navigator. With an unchanged row count a
// redraw will do, as when a point is filtered while all points show. Otherwise the row count is
// set anew and the scroll position put back, so the view does not jump.
void PointList::RefreshRows()
{
    if (!m_nav)
        return;
    m_nav->Refresh();
    const int count = m_nav->GetCount();
    if (count == GetModel()->rowCount()) {
        RedrawVirtual();
        return;
    }
    QScrollBar* scroll = GetView()->verticalScrollBar();
    const int top = scroll->value();
    {
        const QScopedValueRollback<bool> quiet(m_reentry, true);
        SetVirtualRowCount(count);
    }
    RedrawVirtual();
    // Qt limits the value to the scroll bar's range, so an old position past the end of a
    // shortened list ends at its last one.
    scroll->setValue(top);
}

void PointList::FollowCurrentPoint()
{
    const std::pair<int, int> current = State().GetTracksState().GetCurrentPoint();
    // Recorded before the m_reentry test, so that a call arriving while the list itself sets the
    // current point still updates both members and leaves only the focus alone.
    m_track = current.first;
    m_index = current.second;
    if (m_reentry)
        return;
    // Without the guard, focusing a row that merely stands for a filtered point would write that
    // row's own point back to the state.
    const QScopedValueRollback<bool> guard(m_reentry, true);
    if (!m_nav || m_track < 0 || m_index < 0)
        return;
    const int count = m_nav->GetCount();
    int row = m_nav->IndexToRow(m_index);
    // A filtered point after the last valid one: the last row stands for it.
    if (row >= count)
        row = count - 1;
    // In an empty list the step above gives -1, and nothing is focused.
    if (row >= 0)
        FocusRow(row);
}

// Handles a move made by the user; changes under m_reentry are ignored. Without a focused row
// m_index becomes negative and the state keeps its point.
void PointList::OnSelectionChanged()
{
    if (m_reentry || !m_nav)
        return;
    const int before = m_index;
    m_index = m_nav->RowToIndex(GetFocusedRow());
    if (m_index < 0)
        return;
    {
        const QScopedValueRollback<bool> guard(m_reentry, true);
        State().SetCurrentPoint(m_track, m_index);
    }
    // Setting the point can lead back into FollowCurrentPoint, which rewrites both members, so
    // they are tested again here. The map is left alone if the point is the same as before.
    if (m_index != before && m_track >= 0 && m_index >= 0)
        TrackViewSeam::ShowPoint(false, false, m_track, m_index);
}

void PointList::ZoomToPoint()
{
    if (m_track >= 0 && m_index >= 0)
        TrackViewSeam::ShowPoint(true, true, m_track, m_index);
}

// Returns true even when there is nowhere to go, so the view does not treat the key as a plain row
// move. With points 3 and 4 of 0 to 5 filtered, going forward leads from 1 to 3 and from 3 to 5.
bool PointList::JumpToOtherKind(bool forward)
{
    const boost::shared_ptr<TrackI> track = TrackTreeHolder::Instance().GetTrack(m_track);
    TrackPoint point;
    if (!track || !track->GetPoint(m_index, point))
        return true;
    const int kind = point.IsValid() ? TrackPtNavI::FILTERED : TrackPtNavI::VALID;
    const TrackPtNavI& nav = track->GetNav();
    const int found = forward ? nav.GetNext(m_index, kind) : nav.GetPrev(m_index, kind);
    if (found < 0)
        return true;
    m_index = found;
    // Set without m_reentry, unlike in OnSelectionChanged: here the row has not moved yet, and the
    // current point event is what brings the focus to it.
    State().SetCurrentPoint(m_track, found);
    TrackViewSeam::ShowPoint(false, false, m_track, found);
    return true;
}

bool PointList::GoToEnd(bool last)
{
    const int rows = GetModel()->rowCount();
    if (rows == 0)
        return true;
    // The view's own Home and End move along the row, and with Ctrl to its last column too,
    // scrolling "#" and the time out of sight: here they go up and down only.
    QScrollBar* across = GetView()->horizontalScrollBar();
    const int left = across->value();
    // Left unguarded, so the selection change reaches OnSelectionChanged and the end row's point
    // becomes current.
    FocusRow(last ? rows - 1 : 0);
    across->setValue(left);
    return true;
}

// Returns true for a key that is dealt with here and must not reach the view. Delete is acted on
// but still passed on.
bool PointList::OnKey(QKeyEvent* key, bool press)
{
    const int code = key->key();
    const bool enter = code == Qt::Key_Return || code == Qt::Key_Enter;
    if (press) {
        if (!key->isAutoRepeat())
            m_lastKeyDown = code;
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        // In a list of valid points there is no other kind to jump to, so there the keys go on to
        // the view.
        if (ctrl && (code == Qt::Key_Up || code == Qt::Key_Down) && m_nav && m_nav->ShowsAll() &&
            m_track >= 0 && m_index >= 0)
            return JumpToOtherKind(code == Qt::Key_Down);
        if (code == Qt::Key_Home || code == Qt::Key_End)
            return GoToEnd(code == Qt::Key_End);
        if (code == Qt::Key_Delete)
            TrackPointEdits::DeleteCurrentPoint(key->modifiers() & Qt::ShiftModifier);
        return false;
    }
    // Enter works on release, and only if it was also the last key pressed in the list; this
    // leaves out a release whose press went to another window. A held key sends repeated releases,
    // which are skipped, so it zooms once.
    if (enter && !key->isAutoRepeat() &&
        (m_lastKeyDown == Qt::Key_Return || m_lastKeyDown == Qt::Key_Enter)) {
        ZoomToPoint();
        return true;
    }
    return false;
}

bool PointList::eventFilter(QObject* watched, QEvent* event)
{
    QAbstractItemView* view = GetView();
    // OnKey acts on what it gets, so it comes last in the test and sees only the view's own key
    // events.
    if (view && watched == view &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
        OnKey(static_cast<QKeyEvent*>(event), event->type() == QEvent::KeyPress))
        return true;
    return ReportControl::eventFilter(watched, event);
}

std::unique_ptr<QMenu> PointList::MakeContextMenu()
{
    const int row = GetFocusedRow();
    if (!m_nav || row < 0)
        return nullptr;
    return PointListMenu::Make(this, *m_nav, row);
}

void PointList::ShowContextMenu(const QPoint& screenPoint, bool onRow)
{
    if (!onRow)
        return;
    const std::unique_ptr<QMenu> menu = MakeContextMenu();
    if (!menu)
        return;
    // An id of 0 means that no command was chosen.
    if (const unsigned id = MenuBuilder::ExecForCommand(*menu, screenPoint))
        RunCommand(static_cast<PointListMenu::Id>(id));
}

// Works on the current point as it is at this moment, not on a row remembered from making the
// menu.
void PointList::RunCommand(PointListMenu::Id id)
{
    PointListMenu::Run(id, m_track, m_index);
}
