#pragma once

#include <memory>

class PtListNavI;
class QMenu;
class QWidget;

// The point list's context menu and the point edits it runs: Remove, Delete and Restore of the
// focused point, and the breaks of its segment; the selection entries are left out. An entry is
// greyed where it cannot apply: Restore on a valid point, Remove on a filtered one, Add break at
// a segment's end, Remove break inside one. GUI thread only.
class PointListMenu
{
public:
    enum Id : int
    {
        CONTEXT_MENU = 1350,
        CMD_DELETE = 1351,
        CMD_REMOVE = 1352,
        CMD_SELECTION_START = 1353,
        CMD_SELECTION_END = 1354,
        CMD_RESTORE = 1357,
        CMD_ADD_BREAK = 1358,
        CMD_REMOVE_BREAK = 1359
    };

    // The menu over the list for the point at the navigator's row; null when the row holds no
    // point or no menu is registered.
    static std::unique_ptr<QMenu> Make(QWidget* list, PtListNavI& nav, int row);
    // The point edit of the entry on the point at index of the track; other ids do nothing.
    static void Run(Id id, int track, int index);
};
