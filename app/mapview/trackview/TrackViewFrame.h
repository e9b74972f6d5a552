#pragma once

#include <string>
#include <vector>

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <QRectF>

#include "app/mapview/tracks/SpriteSheet.h"
#include "app/mapview/tracks/TrackDrawContext.h"
#include "app/mapview/tracks/TrackPickRecord.h"
#include "app/mapview/view/DrawingLayers.h"
#include "core/FpsCounter.h"

class FlyToAnimation;
class MapTileLayer;
class MonotonicClock;
class MouseControllerImpl;
class QPainter;
struct HoverRecord;

// One frame of the map view in its fixed order (tiles, tracks, the current point, overlays,
// the frame rate) over the layers it owns, and what the last frame left: the pick record, the
// attribution and where the overlays went. GUI thread only.
class TrackViewFrame
{
public:
    // What a frame draws from, owned by the view.
    struct Sources
    {
        CoordTransformI& transform;
        FlyToAnimation& animation;
        MapTileLayer& tiles;
        // The current map layer's id, asked once a frame has begun.
        const boost::function<int()>& currentLayer;
        // Null until the view has a window.
        MouseControllerImpl* mouse;
        HoverRecord& hover;
    };
    // Where the last frame drew the attribution and the scale bar with its label; empty boxes
    // for what it did not draw.
    struct OverlayBoxes
    {
        QRectF attribution;
        QRectF scaleBar;
    };

    // The frame rate is timed on the clock.
    explicit TrackViewFrame(boost::shared_ptr<const MonotonicClock> clock);

    // One frame onto the target, in client coordinates.
    void Paint(QPainter& target, const Sources& sources);

    TrackPickRecord& GetPickRecord() { return m_pick; }
    DrawingLayers& GetLayers() { return m_layers; }
    int GetFrameCount() const { return m_frames; }
    // The attribution lines of the last frame; none while the map is off.
    const std::vector<std::wstring>& GetAttribution() const { return m_attribution; }
    const OverlayBoxes& GetOverlayBoxes() const { return m_overlayBoxes; }

private:
    // The pick record's cursor and flags for this frame, from the mouse and its hover timing.
    void PreparePicking(const Sources& sources);
    // The top layer's overlays: attribution, scale, centre cross, the hover's label.
    void DrawOverlays(const Sources& sources, int layerId);
    void DrawHoverLabel(const Sources& sources, QPainter& top);

    SpriteSheet m_sprites;
    TrackDrawContext m_drawContext;
    TrackPickRecord m_pick;
    FpsCounter m_fps;
    DrawingLayers m_layers;
    int m_frames = 0;
    std::vector<std::wstring> m_attribution;
    OverlayBoxes m_overlayBoxes;
};
