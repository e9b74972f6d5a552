#pragma once

// The frame's seven panes, by the ids that the docking panes, the saved layouts and the pane
// commands know them by: the command of pane n is ShellId::CMD_FIRST_PANE + n - 1. The panes
// themselves are made in the rooms that fill them; the frame docks them.
namespace ShellPane {

enum Id : int
{
    MAP = 1,
    TRACKS = 2,
    POINTS = 3,
    PROFILE = 4,
    POINT_PROPERTIES = 5,
    HISTOGRAM = 6,
    LEGEND = 7
};

}  // namespace ShellPane
