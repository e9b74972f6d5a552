#pragma once

class QWidget;

// What panes may ask of the frame's docking panes without knowing the frame.
class PaneFuncI
{
public:
    virtual ~PaneFuncI() = default;

    // Makes the pane's tab blink when the pane exists and has no focus.
    virtual void BlinkPane(int paneId) = 0;
    // Shows the pane and brings it to the front; false when there is no such pane.
    virtual bool SelectPane(int paneId) = 0;
    // The pane's window; pane id 0 means the lowest registered id. Null when none.
    virtual QWidget* GetPaneWnd(int paneId) = 0;
};
