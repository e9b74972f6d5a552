#pragma once

#include <map>
#include <memory>
#include <set>

#include <QPointer>
#include <QRect>
#include <QSize>

#include "app/shell/frame/MapRoomKeeper.h"
#include "app/shell/frame/PaneSizes.h"
#include "app/shell/shared/PaneIds.h"
#include "baseui/PaneSetupI.h"

class CmdUI;
class DockingPaneManager;
class MainFrameI;
class PaneFuncImpl;
class PaneLayouts;
class PaneWndIface;
class QMainWindow;
class QWidget;

// Makes, docks, saves and restores the frame's seven panes. The map (pane 1) is the central
// widget "pane-1", without caption, never closed; panes 2-7 are docking panes "pane-2" to
// "pane-7". The first setup of a run places them by the screen's size and their texts
// (PaneSizes): the track list left of the map, the point list right of it with the point
// properties below it, the profile below the map; histogram and legend float side by side,
// closed. A pane shown by its command gets at least its first size. After every start the
// profile and a floating legend are closed, whatever the saved layout said. The default layout
// command (ShellId::CMD_DEFAULT_LAYOUT) brings back the arrangement of this run's first setup;
// the pane commands (CMD_FIRST_PANE to CMD_LAST_PANE) toggle the panes and are checked while the
// pane is open. GUI thread only.
class PaneLayoutManager : public PaneSetupI
{
public:
    explicit PaneLayoutManager(QMainWindow* frame);
    ~PaneLayoutManager() override;

    // Enters the pane's window in the table under its id; not owned.
    void AddPane(ShellPane::Id id, PaneWndIface* window);
    void RegisterCommands(MainFrameI& frame);

    // Clears the set of new panes, creates and docks; false when creating failed.
    bool RunSetup();
    // Registers "Main" (its default copy from a first setup) and loads it from the settings.
    void RegisterAndLoad();
    // Reads the present arrangement into the current layout and saves it under its name.
    void SaveLayout();
    // Applies this run's first arrangement and runs the setup again.
    void RestoreDefault();

    bool CreatePanes() override;
    void DockPanes() override;

    DockingPaneManager& GetPanes() { return *m_panes; }
    PaneLayouts& GetLayouts() { return *m_layouts; }
    PaneFuncImpl& GetFunc() { return *m_func; }
    // The map pane's window; null before the first setup.
    QWidget* GetMapWnd() const;
    // The first sizes for the screen and the panes' texts.
    PaneSizes GetSizes() const;
    // The same for a window that wide.
    PaneSizes GetSizes(int width) const;
    // Gives the docked track list and point column their default widths in a window that
    // wide (the map keeping at least half).
    void FitToWindow(int width);
    // A pane's first size: the width and height it is made with, or floats with.
    QSize DefaultSize(ShellPane::Id id, const PaneSizes& sizes, bool floating = false) const;

private:
    void OnCommand(unsigned id);
    // Shows a closed pane at no less than its first size, or closes an open one.
    void TogglePane(ShellPane::Id id);
    QRect ScreenArea() const;
    // What the pane's texts need across (its window's size hint); 0 without a window.
    int WantedWidth(ShellPane::Id id) const;
    void OnCommandUI(CmdUI* state);
    void ResizeNewPanes(const PaneSizes& sizes);

    QMainWindow* m_frame;
    // A child of the frame, made and ended with the manager.
    QPointer<MapRoomKeeper> m_keeper;
    DockingPaneManager* m_panes;
    std::map<int, PaneWndIface*> m_table;
    std::set<int> m_new;
    std::unique_ptr<PaneLayouts> m_layouts;
    std::unique_ptr<PaneFuncImpl> m_func;
};
