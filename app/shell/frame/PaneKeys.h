#pragma once

#include <string>
#include <vector>

// The keys the panes handle themselves, outside the accelerator table and the menus: one row
// per action, with the pane's title id, its keys in Qt's portable text ("Ctrl+Left", "PgUp",
// "Shift+Del") and what it does. The keyboard-shortcut page lists them under their pane.
struct PaneKey
{
    unsigned pane;                   // the pane's title string id
    std::vector<std::wstring> keys;  // each does the same
    std::wstring action;
};

const std::vector<PaneKey>& GetPaneKeys();
