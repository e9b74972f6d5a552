#pragma once

class QWidget;

// A window that lives in a docking pane of the main frame (pane dialogs, the map view). The
// frame's pane layout tells it its pane id, makes its window when the pane first shows
// (DoCreate) and titles the pane with the string GetTitleId.
class PaneWndIface
{
public:
    PaneWndIface() = default;
    PaneWndIface(const PaneWndIface&) = default;
    PaneWndIface& operator=(const PaneWndIface&) = default;
    virtual ~PaneWndIface() = default;

    // The pane's window; owned by the implementer.
    virtual QWidget* GetWnd() = 0;
    // Makes the window; doing it again while it exists does nothing.
    virtual void DoCreate() = 0;
    // The string id of the pane's title; 0 for none.
    virtual int GetTitleId() const { return 0; }

    void SetPaneId(int id) { m_paneId = id; }
    int GetPaneId() const { return m_paneId; }

private:
    int m_paneId = 0;
};
