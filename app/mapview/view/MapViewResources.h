#pragma once

// Puts the map view's texts into the program's string table; call once at start-up, before a
// translation is loaded over the table.
void RegisterMapViewResources();

namespace MapViewStringId {
constexpr unsigned SEGMENTS = 62502;
// Overlay texts.
constexpr unsigned METRES_PER_PIXEL = 62520;
constexpr unsigned FEET_PER_PIXEL = 62521;
constexpr unsigned NO_TIME = 62522;
constexpr unsigned FPS = 62523;
// The attribution line while no tile can be fetched.
constexpr unsigned TILES_UNAVAILABLE = 62524;
}  // namespace MapViewStringId
