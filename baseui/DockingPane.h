#pragma once

#include <QDockWidget>

class DockingPaneTabbedContainer;
class PaneWndIface;

// One docking pane of the main frame: a QDockWidget named "pane-<id>", titled with the string
// of its window's title id. Its window is made (PaneWndIface::DoCreate) when the pane first
// shows, never before and never twice.
//
// Option flags: kNoClose keeps the close button away, kNoCaption leaves an empty title bar;
// other flags are accepted and ignored. A pane belongs to one tabbed container (its tab group)
// that runs the blinking; Qt's panes cannot collapse to their tab strip, so Collapse does
// nothing and IsCollapsed is false. GUI thread only.
class DockingPane : public QDockWidget
{
    Q_OBJECT

public:
    enum Options : unsigned
    {
        kNoClose = 0x1,
        kNoHide = 0x2,
        kNoCaption = 0x8,
    };

    DockingPane(int id, PaneWndIface* window, unsigned options, QWidget* frame);
    ~DockingPane() override;

    int GetId() const { return m_id; }
    PaneWndIface* GetPaneWnd() const { return m_window; }
    // Makes the window unless it exists.
    void EnsureWindow();
    // The pane was closed (hidden on purpose), as opposed to not shown yet.
    bool IsClosed() const;
    // The focus is on the pane or inside it.
    bool HasFocus() const;

    void Collapse(bool) {}
    bool IsCollapsed() const { return false; }
    // Stores the flag and lets the container start or stop its timer.
    void Blink(bool on);
    bool IsBlinking() const { return m_blinking; }

    DockingPaneTabbedContainer* GetTabbedContainer() const { return m_container; }
    void SetTabbedContainer(DockingPaneTabbedContainer* container) { m_container = container; }

private:
    int m_id;
    PaneWndIface* m_window;
    bool m_windowMade = false;
    bool m_blinking = false;
    DockingPaneTabbedContainer* m_container = nullptr;
};
