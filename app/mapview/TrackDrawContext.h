#pragma once

#include "app/mapview/CoordTransformI.h"

class QPainter;
class SpriteSheet;
class TrackPickRecord;

// What one frame's track drawing draws into, filled by the view before it draws the tracks.
// The shadow and outline layers may be absent (the outline layer is, while the map is off).
struct TrackDrawContext
{
    QPainter* trackLayer = nullptr;    // layer 2
    QPainter* shadowLayer = nullptr;   // layer 3
    QPainter* outlineLayer = nullptr;  // layer 4
    SpriteSheet* sprites = nullptr;
    const CoordTransformI* transform = nullptr;
    TrackPickRecord* pick = nullptr;
    ClientRect clientRect{0, 0, 0, 0};
};
