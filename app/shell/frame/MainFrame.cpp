/*
 * Builds the main window and connects the command modules, panes, map and close sequence to it.
 * The constructor makes the pane objects and registers the commands with the router; Create then
 * builds the window, status bar, command bars, map and layout, in that order, and posts the start
 * message. Commands from menus and toolbars reach OnWindowCommand through the router, and their
 * enabled and checked state comes from OnWindowCommandUI. A frame tick refreshes the toolbars, and
 * OnClose saves the layout and toolbar options once the close is allowed.
 */
#include "app/shell/frame/MainFrame.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>

#include "app/document/bus/BackgroundWork.h"
#include "app/document/bus/FrameTick.h"
#include "app/document/files/TracksFileUI.h"
#include "app/document/tree/TrackViewSeam.h"
#include "app/document/treecommands/TrackMenuUI.h"
#include "app/document/treecommands/TrackPointEdits.h"
#include "app/filters/FilterReasonTable.h"
#include "app/filters/FilterUI.h"
#include "app/mapview/mouse/MouseControllerImpl.h"
#include "app/mapview/trackview/TrackViewData.h"
#include "app/shell/frame/CloseSequence.h"
#include "app/shell/frame/MainFrameWnd.h"
#include "app/shell/frame/OptionsGeneralDlg.h"
#include "app/shell/frame/PaneLayoutManager.h"
#include "app/shell/frame/ProgressStatusBar.h"
#include "app/shell/frame/ToolbarOptionsDlg.h"
#include "app/shell/frame/TrackView.h"
#include "app/shell/frame/ViewUI.h"
#include "app/shell/frame/WorkInputGuard.h"
#include "app/shell/help/HelpUI.h"
#include "app/shell/help/QuickLaunch.h"
#include "app/shell/infopanes/InfoPanes.h"
#include "app/shell/points/PointPanes.h"
#include "app/shell/shared/AppServices.h"
#include "app/shell/shared/DialogPane.h"
#include "app/shell/shared/FileDropTarget.h"
#include "app/shell/shared/PaneIds.h"
#include "app/shell/shared/ShellIds.h"
#include "app/shell/tracklist/TrackListDlg.h"
#include "baseui/CmdUI.h"
#include "baseui/CommandBars.h"
#include "baseui/MainFrameImpl.h"
#include "baseui/MfcHelper.h"
#include "baseui/ResourceTable.h"
#include "baseui/WidgetIds.h"
#include "core/AppExit.h"
#include "core/RegistryKey.h"

namespace {

std::wstring Text(unsigned id)
{
    return ResourceTable::LoadString(id);
}

// Pane ids with their titles, in the order the panes are made.
const struct
{
    ShellPane::Id id;
    unsigned title;
} kPanes[] = {
    {ShellPane::MAP, ShellId::TRACK_VIEW_TITLE},
    {ShellPane::TRACKS, ShellId::TRACKS_TITLE},
    {ShellPane::HISTOGRAM, ShellId::HISTOGRAM_TITLE},
    {ShellPane::LEGEND, ShellId::LEGEND_TITLE},
    {ShellPane::PROFILE, ShellId::PROFILE_TITLE},
    {ShellPane::POINTS, ShellId::POINTS_TITLE},
    {ShellPane::POINT_PROPERTIES, ShellId::POINT_PROPERTIES_TITLE},
};

}  // namespace

MainFrame::MainFrame(TracksFileUI& files, FilterUI& filters,
                     boost::shared_ptr<MonotonicClock> clock)
    : m_files(files),
      m_filters(filters),
      m_clock(std::move(clock)),
      m_router(std::make_unique<MainFrameImpl>()),
      m_close(std::make_unique<CloseSequence>(files, BackgroundWork::Instance()))
{
    // Each pane gets a slot even when no maker returns a window for it, because Create pairs
    // m_paneWindows with kPanes by position. An empty slot is where Create puts the map view.
    for (const auto& pane : kPanes) {
        std::unique_ptr<PaneWndIface> window =
            pane.id == ShellPane::TRACKS ? MakeTrackListPane(pane.title) : MakeInfoPane(pane.id);
        // Tried last, for the ids MakeInfoPane returned nothing for. The callback holds its own
        // copy of the reason table pointer and turns a reason value into its name.
        if (!window)
            window = MakePointPane(pane.id, [reasons = m_filters.GetReasonTable()](int value) {
                return reasons->GetReasonText(value).name;
            });
        m_paneWindows.push_back(std::move(window));
    }
    RegisterCommands();
}

// The track list's "Reverse" goes through the router.
std::unique_ptr<PaneWndIface> MainFrame::MakeTrackListPane(unsigned titleId)
{
    return std::make_unique<DialogPane<TrackListDlg>>(static_cast<int>(titleId), [this] {
        auto* dialog = new TrackListDlg(m_files, nullptr);
        dialog->SetCommandSink([this](unsigned id) { m_router->OnCommand(id); });
        return dialog;
    });
}

MainFrame::~MainFrame()
{
    // The tick stops first, since its slot uses the raw command bar pointer. The layout goes
    // before the window it was made for. The map view is deleted by hand only while it has no
    // parent, as after a Create that failed before the layout took it; otherwise its parent
    // deletes it and the weak pointer is null here.
    m_toolbarTick.disconnect();
    m_layout.reset();
    m_wnd.reset();
    if (m_trackView && !m_trackView->parent())
        delete m_trackView;
}

QMainWindow* MainFrame::GetWnd() const
{
    return m_wnd.get();
}

void MainFrame::RegisterCommands()
{
    m_files.RegisterCommands(m_router.get());
    m_filters.RegisterCommands(*m_router);
    m_trackMenu = std::make_unique<TrackMenuUI>(m_files, AppServices::GetRestructureUi());
    m_trackMenu->RegisterCommands(*m_router);
    // Before the command bars are built: the view module makes some of their controls.
    m_viewUI = std::make_unique<ViewUI>(m_files, nullptr, [this](unsigned id) {
        if (m_commandBars)
            m_commandBars->Execute(id);
    });
    m_viewUI->RegisterCommands(*m_router);
    m_help = std::make_unique<HelpUI>([this]() -> QWidget* { return m_wnd.get(); });
    m_help->RegisterCommands(*m_router);
    const auto command = [this](unsigned id) { OnWindowCommand(id); };
    const auto commandUI = [this](CmdUI* state) { OnWindowCommandUI(state); };
    // One handler pair serves the whole range; ids that OnWindowCommand does not name fall through
    // to the mouse tools.
    m_router->SubscribeCommand(ShellId::CMD_WINDOW_RANGE_FIRST, ShellId::CMD_WINDOW_RANGE_LAST,
                               command);
    m_router->SubscribeCommandUI(ShellId::CMD_WINDOW_RANGE_FIRST, ShellId::CMD_WINDOW_RANGE_LAST,
                                 commandUI);
    for (unsigned id : {ShellId::CMD_CUSTOMIZE, ShellId::CMD_EXIT, ShellId::CMD_TOOLBAR,
                        ShellId::CMD_STATUS_BAR}) {
        m_router->SubscribeCommand(id, id, command);
        m_router->SubscribeCommandUI(id, id, commandUI);
    }
    // The two selection tools are hidden on the Tools bar only; their commands stay registered and
    // can still be run from elsewhere.
    m_router->SubscribeCustomizeToolbar(ShellId::TOOLS_BAR, [](QToolBar* bar) {
        for (QAction* action : bar->actions()) {
            const unsigned id = WidgetIds::GetCommandId(action);
            if (id == ShellId::CMD_SELECT_1 || id == ShellId::CMD_SELECT_2)
                action->setVisible(false);
        }
    });
}

// The document's commands reach the map through the seam while the view lives.
void MainFrame::ConnectTrackView()
{
    // The seam's callbacks hold a weak pointer, so a request that arrives after the view is
    // destroyed does nothing.
    const QPointer<TrackView> view = m_trackView;
    TrackViewSeam::Target target;
    target.zoomToTracks = [view](const std::vector<int>& ids) {
        if (view)
            view->ZoomToTracks(ids);
    };
    target.showPoint = [view](bool center, bool zoom, int track, int index) {
        if (view)
            view->ShowPoint(center, zoom, track, index);
    };
    TrackViewSeam::SetTarget(target);
    if (MouseControllerImpl* mouse = m_trackView->GetData().GetMouse())
        mouse->SetRangeHandler([this] { TrackPointEdits::CreateTrackFromPointSelection(m_files); });
}

bool MainFrame::Create()
{
    // The window's close event asks OnClose, and its answer decides whether the window goes.
    m_wnd = std::make_unique<MainFrameWnd>([this] { return OnClose(); });
    m_close->SetWindow(m_wnd.get());
    MfcHelper::SetMainWindow(m_wnd.get());
    m_statusBar = new ProgressStatusBar(m_files.GetQueue(), m_clock, m_wnd.get(),
                                        &BackgroundWork::Instance());
    m_statusBar->AddSource(m_files.GetSaveQueue());
    m_wnd->setStatusBar(m_statusBar);
    new WorkInputGuard(BackgroundWork::Instance(), m_wnd.get());
    // The router must already hold all registrations here, which the constructor sees to. On
    // failure the window exists but has no map and no layout.
    if (!CreateCommandBars())
        return false;
    m_trackView = new TrackView(m_clock);
    ConnectTrackView();
    m_layout = std::make_unique<PaneLayoutManager>(m_wnd.get());
    for (size_t i = 0; i < m_paneWindows.size(); ++i) {
        // The empty slot left by the constructor stands for the map, which is made only now
        // because it is a widget.
        PaneWndIface* window = m_paneWindows[i] ? m_paneWindows[i].get() : m_trackView.data();
        m_layout->AddPane(kPanes[i].id, window);
    }
    // The layout's commands join the router after the panes are added and before the saved layout
    // is loaded.
    m_layout->RegisterCommands(*m_router);
    m_layout->RegisterAndLoad();
    if (QWidget* map = m_layout->GetMapWnd()) {
        m_dropTarget = new FileDropTarget(
            map, [this](const std::wstring& path) { m_files.GetQueue().OpenFile(path); });
        m_wnd->SetFocusTarget(map);
    }
    m_title = MakeTitle();
    m_wnd->setWindowTitle(QString::fromStdWString(m_title));
    // Queued, so the start message runs from the event loop after Create has returned. With the
    // window as context object, the call is dropped if the window is destroyed first.
    QMetaObject::invokeMethod(
        m_wnd.get(), [this] { OnStartMessage(); }, Qt::QueuedConnection);
    return true;
}

bool MainFrame::CreateCommandBars()
{
    m_commandBars = new CommandBars(m_wnd.get(), m_router.get());
    m_wnd->menuBar()->setObjectName(QStringLiteral("menu-bar"));
    m_wnd->menuBar()->setWindowTitle(QString::fromStdWString(Text(ShellId::MENU_BAR_TITLE)));
    if (!m_commandBars->LoadMenuBar(ShellId::MAIN_MENU))
        return false;
    m_commandBars->LoadAccelerators(ShellId::ACCELERATORS);
    QToolBar* tools = m_commandBars->AddToolBar(ShellId::TOOLS_BAR, Text(ShellId::TOOLS_TITLE));
    QToolBar* views =
        m_commandBars->AddToolBar(ShellId::VIEW_MODES_BAR, Text(ShellId::VIEW_MODES_TITLE));
    if (!tools || !views)
        return false;
    // The stored options can be applied only now that both toolbars exist.
    m_toolbarOptions = ToolbarOptions::Load();
    m_toolbarOptions.Apply(m_wnd.get());
    m_toolbarTick = ConnectFrameTick([this] {
        if (m_commandBars)
            m_commandBars->UpdateToolBars();
    });
    return true;
}

std::wstring MainFrame::MakeTitle() const
{
    const RegistryKey view(L"Settings\\View", RegistryKey::CurrentUserApp, false);
    // Without a stored ShowVersion value the default is true, so the title shows the version.
    return Text(view.ReadBool(L"ShowVersion", true) ? ShellId::TITLE_WITH_VERSION : ShellId::TITLE);
}

void MainFrame::OnWindowCommand(unsigned id)
{
    switch (id) {
        case ShellId::CMD_CUSTOMIZE:
            Customize();
            break;
        case ShellId::CMD_EXIT:
            if (m_wnd)
                m_wnd->close();
            break;
        case ShellId::CMD_TOOLBAR:
            if (m_wnd) {
                const QList<QToolBar*> bars = m_wnd->findChildren<QToolBar*>();
                // The first toolbar decides for all: if it is hidden, every bar is shown,
                // otherwise every bar is hidden. With one bar shown and the other hidden, the
                // command therefore hides both or shows both, and they agree afterwards.
                const bool show = !bars.isEmpty() && bars.front()->isHidden();
                for (QToolBar* bar : bars)
                    bar->setVisible(show);
            }
            break;
        case ShellId::CMD_STATUS_BAR:
            // isHidden tells whether the bar itself was hidden, whereas isVisible would also be
            // false while the window is not shown. The check mark in OnWindowCommandUI uses the
            // same test, so the two stay in step.
            if (m_statusBar)
                m_statusBar->setVisible(m_statusBar->isHidden());
            break;
        case ShellId::CMD_OPTIONS:
            ShowOptions();
            break;
        default:
            SetMouseTool(id);
            break;
    }
}

void MainFrame::OnWindowCommandUI(CmdUI* state)
{
    switch (state->GetId()) {
        case ShellId::CMD_CUSTOMIZE:
        case ShellId::CMD_EXIT:
        case ShellId::CMD_OPTIONS:
            state->Enable(true);
            break;
        case ShellId::CMD_TOOLBAR: {
            const QList<QToolBar*> bars =
                m_wnd ? m_wnd->findChildren<QToolBar*>() : QList<QToolBar*>();
            // The check mark follows the first toolbar, the same one the command looks at; without
            // a window it is off.
            state->SetCheck(!bars.isEmpty() && !bars.front()->isHidden() ? 1 : 0);
            break;
        }
        case ShellId::CMD_STATUS_BAR:
            state->SetCheck(m_statusBar && !m_statusBar->isHidden() ? 1 : 0);
            break;
        default:
            MouseToolUI(state);
            break;
    }
}

// The map's mouse tools: the chosen one is checked.
void MainFrame::SetMouseTool(unsigned id)
{
    MouseControllerImpl* mouse = m_trackView ? m_trackView->GetData().GetMouse() : nullptr;
    // The tools are tested as one range of ids, so a tool's id must lie between these two to be
    // accepted. Other ids are ignored, as is a command that comes before the map exists.
    if (mouse && id >= ShellId::CMD_DRAG_MAP && id <= ShellId::CMD_SELECT_2)
        mouse->SetTool(static_cast<int>(id));
}

void MainFrame::MouseToolUI(CmdUI* state)
{
    const unsigned id = state->GetId();
    MouseControllerImpl* mouse = m_trackView ? m_trackView->GetData().GetMouse() : nullptr;
    // An id of the window range that is no mouse tool ends up here too and is greyed, which
    // matches SetMouseTool ignoring it.
    if (!mouse || id < ShellId::CMD_DRAG_MAP || id > ShellId::CMD_SELECT_2) {
        state->Enable(false);
        return;
    }
    state->Enable(true);
    state->SetCheck(mouse->GetTool() == static_cast<int>(id) ? 1 : 0);
}

void MainFrame::Customize()
{
    ToolbarOptionsDlg dialog(m_toolbarOptions, m_wnd.get());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The accepted options take effect at once but are written only when the window closes; Cancel
    // leaves both the member and the bars as they were.
    m_toolbarOptions = dialog.Options();
    m_toolbarOptions.Apply(m_wnd.get());
}

void MainFrame::ShowOptions()
{
    OptionsGeneralDlg dialog(m_wnd.get());
    dialog.DoModal();
}

bool MainFrame::OnClose()
{
    // This can run several times for one close, since AllowsClose may refuse now and the window
    // try again later. Nothing is saved and AppExit is not told until the close is certain.
    if (!m_close->AllowsClose())
        return false;
    m_toolbarOptions.Save();
    AppExit::OnClose();
    // The layout is saved while the window and its panes still exist. It is null when Create
    // failed early.
    if (m_layout)
        m_layout->SaveLayout();
    return true;
}

void MainFrame::OnStartMessage()
{
    QuickLaunch::Show(false, m_files);
    for (const std::wstring& file : m_startFiles)
        m_files.GetQueue().OpenFile(file);
    // Cleared so that a second start message would not open the same files again. The hook runs
    // last, so files it brings in queue behind those of the command line.
    m_startFiles.clear();
    if (m_startHook)
        m_startHook();
}

TrackView* MainFrame::GetTrackView() const
{
    return m_trackView.data();
}

bool MainFrame::RepaintMapIfDirty()
{
    // The request only schedules a paint through update; the painting itself happens later in the
    // event loop.
    if (!m_trackView || !m_trackView->NeedsRedraw())
        return false;
    m_trackView->update();
    return true;
}

void MainFrame::BringForward()
{
    if (!m_wnd)
        return;
    // Only a minimised window is restored, because showNormal would also shrink a maximised one.
    if (m_wnd->isMinimized())
        m_wnd->showNormal();
    m_wnd->raise();
    m_wnd->activateWindow();
}
