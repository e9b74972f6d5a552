#pragma once

// Puts the map view's texts into the program's string table; call once at start-up, before a
// translation is loaded over the table.
void RegisterMapViewResources();

namespace MapViewStringId {
constexpr unsigned SEGMENTS = 62502;
}  // namespace MapViewStringId
