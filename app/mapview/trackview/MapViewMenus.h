#pragma once

class QAction;
class QMenu;

// The palettes popup: each time the menu shows, one checkable entry per palette of the list
// after the placeholder, with command id FIRST_PALETTE_COMMAND + position, checked at "ColorBy".
void AttachPalettesMenu(QMenu& menu, QAction& placeholder);
// The map layers popup: one entry per usable layer, command id MapLayerCommandTable::FIRST_COMMAND
// + position, checked at the current layer; each command's layer goes into the map layer command
// table.
void AttachMapLayersMenu(QMenu& menu, QAction& placeholder);

constexpr int FIRST_PALETTE_COMMAND = 33300;
constexpr int LAST_PALETTE_COMMAND = 33398;
constexpr int LAST_MAP_LAYER_COMMAND = 33098;
