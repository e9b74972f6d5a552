#pragma once

#include <memory>
#include <string>
#include <vector>

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>

#include <QPointer>

#include "app/shell/frame/ToolbarOptions.h"

class CloseSequence;
class CmdUI;
class CommandBars;
class FileDropTarget;
class FilterUI;
class HelpUI;
class MainFrameImpl;
class MainFrameWnd;
class MonotonicClock;
class PaneLayoutManager;
class PaneWndIface;
class ProgressStatusBar;
class QMainWindow;
class QWidget;
class TrackView;
class TracksFileUI;
class TrackMenuUI;
class ViewUI;

// The program's one top-level window and what it owns: the command router through which every
// command module registers, the menu bar and the toolbars "Tools" and "View modes", the seven
// panes and their layouts, and the status bar with the open queue's progress.
//
// The object is made before the window: making it builds no widget and writes no setting, so a
// second start can end right after it. Create makes the window, loads the saved layout, titles
// the window and posts the start message, which queues the files of the command line and then
// lets the single instance's kept names through (SetStartHook). Closing asks about unsaved
// files first; a Cancel, or a save that fails, keeps the window open and the program in
// AppExit::Running. GUI thread only.
class MainFrame
{
public:
    // The command modules outlive the frame.
    MainFrame(TracksFileUI& files, FilterUI& filters, boost::shared_ptr<MonotonicClock> clock);
    ~MainFrame();
    MainFrame(const MainFrame&) = delete;
    MainFrame& operator=(const MainFrame&) = delete;

    // False when the window's command bars could not be made.
    bool Create();

    void SetStartFiles(std::vector<std::wstring> files) { m_startFiles = std::move(files); }
    void SetStartHook(boost::function<void()> hook) { m_startHook = std::move(hook); }

    QMainWindow* GetWnd() const;
    MainFrameImpl& GetRouter() { return *m_router; }
    CommandBars* GetCommandBars() const { return m_commandBars; }
    PaneLayoutManager* GetLayout() const { return m_layout.get(); }
    ProgressStatusBar* GetStatusBar() const { return m_statusBar; }
    const std::wstring& GetTitle() const { return m_title; }
    HelpUI& GetHelp() { return *m_help; }
    // The map pane; null before Create. Zoom to tracks and show point reach the map here.
    TrackView* GetTrackView() const;

    // The close sequence; true when the window may close now (CloseSequence says when).
    bool OnClose();
    CloseSequence& GetCloseSequence() { return *m_close; }
    // The posted start message.
    void OnStartMessage();
    // Asks the map for a repaint when it needs one; true when it did.
    bool RepaintMapIfDirty();
    // Brings the window to the front (restored when minimised).
    void BringForward();

private:
    std::unique_ptr<PaneWndIface> MakeTrackListPane(unsigned titleId);
    void RegisterCommands();
    void ConnectTrackView();
    void OnWindowCommand(unsigned id);
    void OnWindowCommandUI(CmdUI* state);
    void SetMouseTool(unsigned id);
    void MouseToolUI(CmdUI* state);
    void Customize();
    void ShowOptions();
    bool CreateCommandBars();
    std::wstring MakeTitle() const;

    TracksFileUI& m_files;
    FilterUI& m_filters;
    std::unique_ptr<TrackMenuUI> m_trackMenu;
    boost::shared_ptr<MonotonicClock> m_clock;
    std::unique_ptr<MainFrameImpl> m_router;
    std::unique_ptr<ViewUI> m_viewUI;
    std::unique_ptr<HelpUI> m_help;
    // The windows of the docked panes (placeholders for those still to come); none for the map.
    std::vector<std::unique_ptr<PaneWndIface>> m_paneWindows;
    // Owned by the window once it is the central widget.
    QPointer<TrackView> m_trackView;
    std::unique_ptr<MainFrameWnd> m_wnd;
    std::unique_ptr<PaneLayoutManager> m_layout;
    CommandBars* m_commandBars = nullptr;
    ProgressStatusBar* m_statusBar = nullptr;
    FileDropTarget* m_dropTarget = nullptr;
    ToolbarOptions m_toolbarOptions;
    std::wstring m_title;
    std::vector<std::wstring> m_startFiles;
    boost::function<void()> m_startHook;
    std::unique_ptr<CloseSequence> m_close;
    boost::signals2::scoped_connection m_toolbarTick;
};
