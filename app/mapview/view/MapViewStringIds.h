#pragma once

// The map view's texts in the program's string table (the top room registers them).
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
