#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/mapview/view/CoordTransformI.h"

class DrawingLayers;
class LayerBand;
class QPainter;
class SpriteSheet;
class TrackPickRecord;

// What one frame's track drawing draws into, filled by the view before it draws the tracks.
// The shadow and outline layers may be absent (the outline layer is, while the map is off).
struct TrackDrawContext
{
    QPainter* trackLayer = nullptr;    // DrawingLayers::TOP
    QPainter* shadowLayer = nullptr;   // DrawingLayers::SHADOWS
    QPainter* outlineLayer = nullptr;  // DrawingLayers::OUTLINES
    // Where the outline layer comes from when the pointer above is null: asked for only when a
    // plain track is drawn, since a layer asked for is cleared and composed whole.
    std::function<QPainter*()> openOutlineLayer;
    // Where the selected tracks' shadows are stroked opaque (opened when first asked for), and
    // the call that lays them onto the shadow layer at their opacity and closes them again: a
    // wide translucent line costs several times an opaque one, and opaque strokes may be cut
    // into short polylines without their overlaps showing. Without them the shadows are drawn
    // translucent on the shadow layer.
    std::function<QPainter*()> shadowStrokes;
    std::function<void(double opacity)> composeShadowStrokes;
    // The frame cut into bands of rows with painters of their own (DrawingLayers::OpenBands),
    // so that several threads may draw a frame of many points at once; none when it cannot be.
    std::function<std::vector<std::unique_ptr<LayerBand>>(int count)> openBands;
    SpriteSheet* sprites = nullptr;
    const CoordTransformI* transform = nullptr;
    TrackPickRecord* pick = nullptr;
    ClientRect clientRect{0, 0, 0, 0};
};

// The track, shadow and outline layers and the shadow strokes of the frame the layers are in.
void SetTrackLayers(TrackDrawContext& context, DrawingLayers& layers);
