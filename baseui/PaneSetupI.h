#pragma once

// Sets up the frame's docking panes in two steps, run in this order by every setup.
class PaneSetupI
{
public:
    virtual ~PaneSetupI() = default;

    // Creates the panes that do not exist yet; false (or an exception) ends the setup.
    virtual bool CreatePanes() = 0;
    // Docks the panes that CreatePanes made.
    virtual void DockPanes() = 0;
};
