#pragma once

// Which layer each map layer command of the popup stands for, filled each time the popup
// shows. Process-wide; GUI thread only.
namespace MapLayerCommandTable {
constexpr int FIRST_COMMAND = 33050;

void Set(int commandId, int layerId);
// -1 for a command not in the table.
int Find(int commandId);
}  // namespace MapLayerCommandTable
