/*
 * Builds the frame's pane arrangement and keeps it through loading, saving and resetting. RunSetup
 * is the core: CreatePanes makes whatever is still absent and notes it in m_new, then DockPanes
 * places and sizes those new panes, leaving most of the others' arrangement alone. That makes it
 * fit to run again after each layout is applied. PaneSizes supplies the measures, from the screen
 * or the window width and from the panes' own size hints. The MapRoomKeeper calls back into
 * FitToWindow while the default widths are in force.
 */
#include "app/shell/frame/PaneLayoutManager.h"

#include <algorithm>

#include <QDockWidget>
#include <QMainWindow>
#include <QScreen>

#include "app/shell/frame/PaneFuncImpl.h"
#include "app/shell/frame/PaneLayouts.h"
#include "app/shell/shared/ShellIds.h"
#include "baseui/CmdUI.h"
#include "baseui/DockingPane.h"
#include "baseui/DockingPaneManager.h"
#include "baseui/MainFrameI.h"
#include "baseui/PaneWndIface.h"
#include "baseui/UiScale.h"

namespace {

// The layout's index; its default copy is found at this index plus PaneLayouts::kDefaultOffset.
const int kMainLayout = 0;

}  // namespace

// m_layouts and m_func are built from *m_panes, and m_func also refers to m_table, so both members
// must stay declared before them. Panes added to the table later are seen by m_func without
// further calls.
PaneLayoutManager::PaneLayoutManager(QMainWindow* frame)
    : m_frame(frame),
      m_panes(new DockingPaneManager(frame)),
      m_layouts(std::make_unique<PaneLayouts>(*m_panes)),
      m_func(std::make_unique<PaneFuncImpl>(*m_panes, m_table))
{
    m_keeper = new MapRoomKeeper(frame, [this](int width) { FitToWindow(width); });
}

PaneLayoutManager::~PaneLayoutManager()
{
    // Its fits reach into this; the frame may be gone already, and the keeper with it.
    delete m_keeper.data();
}

void PaneLayoutManager::AddPane(ShellPane::Id id, PaneWndIface* window)
{
    // Windows must be entered before the setup runs: a pane without an entry is passed over, and
    // without the map's entry the setup fails.
    window->SetPaneId(id);
    m_table[id] = window;
}

void PaneLayoutManager::RegisterCommands(MainFrameI& frame)
{
    using namespace ShellId;
    frame.SubscribeCommand(CMD_LAYOUT_RANGE_FIRST, CMD_LAYOUT_RANGE_LAST,
                           [this](unsigned id) { OnCommand(id); });
    frame.SubscribeCommandUI(CMD_LAYOUT_RANGE_FIRST, CMD_LAYOUT_RANGE_LAST,
                             [this](CmdUI* state) { OnCommandUI(state); });
}

void PaneLayoutManager::OnCommand(unsigned id)
{
    if (id == ShellId::CMD_DEFAULT_LAYOUT)
        RestoreDefault();
    else if (id > ShellId::CMD_FIRST_PANE && id <= ShellId::CMD_LAST_PANE)
        TogglePane(static_cast<ShellPane::Id>(id - ShellId::CMD_FIRST_PANE + 1));
}

void PaneLayoutManager::TogglePane(ShellPane::Id id)
{
    // Asked before the toggle, since a closed pane is about to be shown. When the toggle closes a
    // pane there is nothing to size.
    const bool showing = m_panes->IsPaneClosed(id);
    m_panes->TogglePane(id);
    if (!showing)
        return;
    const bool floating = m_panes->IsPaneFloating(id);
    QSize size = DefaultSize(id, GetSizes(), floating);
    // The profile and histogram have nothing to show yet: they open at their own size, and
    // docked never higher than a quarter of the window, so that the map keeps its room.
    if (id == ShellPane::PROFILE || id == ShellPane::HISTOGRAM) {
        // In a window 800 pixels high the docked pane gets at most 200.
        if (!floating)
            size.setHeight(std::min(size.height(), m_frame->height() / 4));
        m_panes->SizePane(id, size);
    } else {
        m_panes->GrowPane(id, size);
    }
}

void PaneLayoutManager::OnCommandUI(CmdUI* state)
{
    const unsigned id = state->GetId();
    if (id == ShellId::CMD_DEFAULT_LAYOUT) {
        state->Enable(true);
    } else if (id == ShellId::CMD_FIRST_PANE) {
        // The map is always there.
        state->Enable(false);
        state->SetCheck(1);
    } else if (id > ShellId::CMD_FIRST_PANE && id <= ShellId::CMD_LAST_PANE) {
        // Pane ids are worked out as in OnCommand, so the check mark belongs to the pane the
        // command toggles.
        state->SetCheck(
            m_panes->IsPaneClosed(static_cast<int>(id - ShellId::CMD_FIRST_PANE + 1)) ? 0 : 1);
    } else {
        // The subscribed range may hold ids that OnCommand does not act on; they are greyed.
        state->Enable(false);
    }
}

QRect PaneLayoutManager::ScreenArea() const
{
    const QScreen* screen = m_frame->screen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

PaneSizes PaneLayoutManager::GetSizes() const
{
    return GetSizes(ScreenArea().width());
}

// Only the width comes from the caller; the height is still the screen's. Points and point
// properties share one column, so it asks for the wider of the two: wishes of 220 and 260 give
// 260.
PaneSizes PaneLayoutManager::GetSizes(int width) const
{
    const QRect area = ScreenArea();
    const QWidget* frame = m_frame;
    PaneSizes::Wanted wanted;
    wanted.trackList = WantedWidth(ShellPane::TRACKS);
    wanted.pointColumn =
        std::max(WantedWidth(ShellPane::POINTS), WantedWidth(ShellPane::POINT_PROPERTIES));
    return PaneSizes::ForScreen(
        width, area.height(), [frame](int pixels) { return UiScale::Pixels(pixels, frame); },
        wanted);
}

void PaneLayoutManager::FitToWindow(int width)
{
    PaneSizes sizes = GetSizes(width);
    // The separators beside the panes take width too: the track list gives it up, so that
    // the map keeps its half.
    const int over = sizes.trackList + sizes.pointColumn + m_keeper->Chrome() - width / 2;
    if (over > 0)
        sizes.trackList = std::max(1, sizes.trackList - over);
    QList<QDockWidget*> docks;
    QList<int> widths;
    for (const auto& [id, wide] : {std::make_pair(int(ShellPane::TRACKS), sizes.trackList),
                                   std::make_pair(int(ShellPane::POINTS), sizes.pointColumn)}) {
        DockingPane* pane = m_panes->FindPane(id);
        // Hidden and floating panes take no room beside the map and are left out.
        if (pane && !pane->isHidden() && !pane->isFloating()) {
            docks << pane;
            widths << wide;
        }
    }
    if (!docks.isEmpty())
        m_frame->resizeDocks(docks, widths, Qt::Horizontal);
}

int PaneLayoutManager::WantedWidth(ShellPane::Id id) const
{
    // The pane's window is made now rather than at its first show, so that its texts can be
    // measured; making it twice does nothing.
    const auto it = m_table.find(id);
    // A pane without a window puts no demand on the width.
    if (it == m_table.end())
        return 0;
    it->second->DoCreate();
    const QWidget* window = it->second->GetWnd();
    return window ? window->sizeHint().width() : 0;
}

QSize PaneLayoutManager::DefaultSize(ShellPane::Id id, const PaneSizes& sizes, bool floating) const
{
    // Floating matters for the histogram alone; docked, it shares the profile's measures.
    if (floating && id == ShellPane::HISTOGRAM)
        return sizes.histogram;
    switch (id) {
        case ShellPane::PROFILE:
            return QSize(sizes.map, sizes.profileHeight);
        case ShellPane::POINTS:
            // The point column's height is split three to two: of 1000 pixels the points get 600
            // and the properties 400.
            return QSize(sizes.pointColumn, 3 * sizes.height / 5);
        case ShellPane::POINT_PROPERTIES:
            return QSize(sizes.pointColumn, 2 * sizes.height / 5);
        case ShellPane::TRACKS:
            return QSize(sizes.trackList, sizes.height);
        case ShellPane::HISTOGRAM:
            return QSize(sizes.map, sizes.profileHeight);
        case ShellPane::LEGEND:
            return sizes.legend;
        default:
            // An invalid size, for ids such as the map that are not sized here.
            return QSize();
    }
}

QWidget* PaneLayoutManager::GetMapWnd() const
{
    const auto map = m_table.find(ShellPane::MAP);
    return map == m_table.end() ? nullptr : map->second->GetWnd();
}

bool PaneLayoutManager::RunSetup()
{
    m_new.clear();
    bool made = false;
    // An exception while creating counts as a failure, so docking is skipped and the caller gets
    // false.
    try {
        made = CreatePanes();
    } catch (...) {
        made = false;
    }
    if (made)
        DockPanes();
    // Emptied again, so that the set describes new panes only while a setup runs.
    m_new.clear();
    return made;
}

bool PaneLayoutManager::CreatePanes()
{
    const PaneSizes sizes = GetSizes();
    const auto window = [this](int id) {
        const auto it = m_table.find(id);
        return it == m_table.end() ? nullptr : it->second;
    };
    // The map is made once and is required: without its window the setup fails, whereas another
    // pane with no table entry is merely skipped below.
    if (!m_frame->centralWidget()) {
        PaneWndIface* map = window(ShellPane::MAP);
        if (!map)
            return false;
        map->DoCreate();
        QWidget* mapWnd = map->GetWnd();
        if (!mapWnd)
            return false;
        mapWnd->setObjectName(QStringLiteral("pane-1"));
        // An explicit minimum replaces the widget's own minimum size hint, so the layout may press
        // the map down to 3 by 3 pixels.
        mapWnd->setMinimumSize(3, 3);
        m_frame->setCentralWidget(mapWnd);
        m_new.insert(ShellPane::MAP);
    }
    for (ShellPane::Id id : {ShellPane::PROFILE, ShellPane::POINTS, ShellPane::POINT_PROPERTIES,
                             ShellPane::TRACKS, ShellPane::HISTOGRAM, ShellPane::LEGEND}) {
        // Existing panes stay out of m_new, which keeps DockPanes from moving them.
        if (m_panes->FindPane(id) || !window(id))
            continue;
        if (!m_panes->CreatePane(id, DefaultSize(id, sizes), DockingPaneManager::kTop,
                                 DockingPane::kNoHide, window(id)))
            return false;
        m_new.insert(id);
    }
    return true;
}

void PaneLayoutManager::DockPanes()
{
    const auto isNew = [this](int id) { return m_new.count(id) != 0; };
    const PaneSizes sizes = GetSizes();
    // The points must be docked before the point properties, which are placed below them.
    if (isNew(ShellPane::POINTS))
        m_panes->DockPane(ShellPane::POINTS, DockingPaneManager::kRight,
                          DockingPaneManager::kCentralArea);
    if (isNew(ShellPane::PROFILE))
        m_panes->DockPane(ShellPane::PROFILE, DockingPaneManager::kBottom,
                          DockingPaneManager::kCentralArea);
    if (isNew(ShellPane::TRACKS))
        m_panes->DockPane(ShellPane::TRACKS, DockingPaneManager::kLeft,
                          DockingPaneManager::kCentralArea);
    if (isNew(ShellPane::POINT_PROPERTIES))
        m_panes->DockPane(ShellPane::POINT_PROPERTIES, DockingPaneManager::kBottom,
                          ShellPane::POINTS);
    // Side by side, so that showing both leaves each in view.
    if (isNew(ShellPane::HISTOGRAM)) {
        // Floated first and closed after, so that the pane already has its place when it is next
        // opened.
        m_panes->FloatPane(ShellPane::HISTOGRAM, sizes.HistogramRect(ScreenArea()));
        m_panes->ClosePane(ShellPane::HISTOGRAM);
    }
    if (isNew(ShellPane::LEGEND)) {
        m_panes->FloatPane(ShellPane::LEGEND, sizes.LegendRect(ScreenArea()));
        m_panes->ClosePane(ShellPane::LEGEND);
    }
    // This and the profile's closing are not tied to m_new: they also act on panes that a loaded
    // layout left open.
    if (m_panes->IsPaneFloating(ShellPane::LEGEND))
        m_panes->ClosePane(ShellPane::LEGEND);
    m_panes->ClosePane(ShellPane::PROFILE);
    // Comes last, as resizeDocks needs the panes in their docks.
    ResizeNewPanes(sizes);
}

// Sizes only new panes, so widths from a loaded layout survive a later setup. The two heights are
// passed together because the panes divide one column.
void PaneLayoutManager::ResizeNewPanes(const PaneSizes& sizes)
{
    DockingPane* tracks = m_panes->FindPane(ShellPane::TRACKS);
    DockingPane* points = m_panes->FindPane(ShellPane::POINTS);
    DockingPane* properties = m_panes->FindPane(ShellPane::POINT_PROPERTIES);
    if (m_new.count(ShellPane::TRACKS) && tracks)
        m_frame->resizeDocks({tracks}, {sizes.trackList}, Qt::Horizontal);
    if (m_new.count(ShellPane::POINTS) && points)
        m_frame->resizeDocks({points}, {sizes.pointColumn}, Qt::Horizontal);
    if (m_new.count(ShellPane::POINT_PROPERTIES) && points && properties)
        m_frame->resizeDocks({points, properties}, {3 * sizes.height / 5, 2 * sizes.height / 5},
                             Qt::Vertical);
}

void PaneLayoutManager::RegisterAndLoad()
{
    // Registering takes the present arrangement as the default copy, so a first setup has to come
    // before it.
    if (!m_layouts->HasCurrent())
        RunSetup();
    m_layouts->Register(kMainLayout, L"Main");
    // A saved layout holds the user's own widths; the default's follow the window.
    const bool saved = m_layouts->Load(kMainLayout);
    m_keeper->FollowWindow(!saved);
    if (saved) {
        // The setup after loading creates any pane still absent and closes the profile and a
        // floating legend; the result is then stored. If it fails, the default copy is applied and
        // set up instead, without saving.
        if (RunSetup()) {
            m_layouts->Capture(kMainLayout);
            m_layouts->Save(kMainLayout);
            return;
        }
        m_layouts->Apply(kMainLayout + PaneLayouts::kDefaultOffset);
        RunSetup();
        return;
    }
    // With nothing saved, the default arrangement is applied, set up and stored as the first saved
    // layout.
    m_layouts->Apply(kMainLayout + PaneLayouts::kDefaultOffset);
    RunSetup();
    m_layouts->Capture(kMainLayout);
    m_layouts->Save(kMainLayout);
}

void PaneLayoutManager::SaveLayout()
{
    if (!m_layouts->HasCurrent())
        return;
    // Capture goes before Save, so that what is stored is the arrangement on screen.
    const int current = m_layouts->GetCurrent();
    m_layouts->Capture(current);
    m_layouts->Save(current);
}

void PaneLayoutManager::RestoreDefault()
{
    if (!m_layouts->HasCurrent())
        return;
    m_layouts->Apply(m_layouts->GetCurrent() + PaneLayouts::kDefaultOffset);
    RunSetup();
    // The user's own widths are gone now, so the panes follow the window again. A hidden window is
    // not fitted here: the keeper does it after the show event, once the layout has placed the
    // panes.
    m_keeper->FollowWindow(true);
    if (m_frame->isVisible())
        FitToWindow(m_frame->width());
}
