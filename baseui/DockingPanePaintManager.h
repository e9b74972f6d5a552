#pragma once

class QMainWindow;

// The look of the docking panes: pane captions drawn as a soft vertical gradient. The tab
// colours of blinking panes come from TabPaintManager.
class DockingPanePaintManager
{
public:
    // Adds the caption style to the frame's style sheet (once).
    static void Apply(QMainWindow* frame);
};
