/*
 * Draws one frame by running the sources through a fixed sequence over the layers. The flight
 * moves the transform first, then tiles and tracks are drawn with it. The pick record links the
 * steps: it is set up from the mouse, passed to the track drawing, and read afterwards to decide
 * the hover label. Layer pointers are good between BeginFrame and EndFrame, so all drawing happens
 * between those two calls.
 */
#include "app/mapview/trackview/TrackViewFrame.h"

#include <QPainter>

#include "app/document/bus/ViewSettings.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "app/document/bus/ViewSettings.h"
#include "app/mapview/mouse/HoverRecord.h"
#include "app/mapview/mouse/MouseControllerImpl.h"
#include "app/mapview/overlays/HoverDecision.h"
#include "app/mapview/overlays/MapOverlays.h"
#include "app/mapview/tiles/MapAttribution.h"
#include "app/mapview/tiles/MapLayersI.h"
#include "app/mapview/tiles/MapTileLayer.h"
#include "app/mapview/tiles/TileAvailability.h"
#include "app/mapview/tracks/TrackDrawing.h"
#include "app/mapview/trackview/FlyToAnimation.h"
#include "app/mapview/trackview/MapViewState.h"
#include "commonui/OptUnits.h"

namespace {

// The mouse tool in use, as far as the hover decision cares; none without a mouse.
HoverTool ToolOf(const MouseControllerImpl* mouse)
{
    if (!mouse)
        return HoverTool();
    return {mouse->GetTool() == MouseToolId::EDIT, mouse->EditHoldsPoint()};
}

}  // namespace

TrackViewFrame::TrackViewFrame(boost::shared_ptr<const MonotonicClock> clock) : m_fps(clock) {}

void TrackViewFrame::Paint(QPainter& target, const Sources& sources)
{
    // Counts calls, including those for a client area too small to draw.
    ++m_frames;
    ViewSettings& view = AppSettings::Instance().View();
    // Must precede BeginFrame, which picks the background and the surfaces to provide by this
    // flag.
    m_layers.SetMapFlag(view.ShowMap().Get());
    const ClientRect& client = sources.transform.GetClientRect();
    // The client rectangle stores edges while QRect takes a size: {10, 20, 810, 620} becomes 800
    // by 600 at (10, 20).
    const QRect frame(client[0], client[1], client[2] - client[0], client[3] - client[1]);
    // On false BeginFrame has already closed the frame itself, so EndFrame is not due; the flight
    // is not stepped and the overlay results stay as they were.
    if (!m_layers.BeginFrame(target, frame))
        return;
    // Stepped before anything is drawn, so that tiles, tracks, picking and overlays share one
    // position of the map.
    sources.animation.Step(sources.transform);
    const int layerId = sources.currentLayer();
    DrawTiles(m_layers, layerId, sources.tiles);

    // Has to come before DrawTracks, which receives the record, and DrawOverlays, which reads it.
    PreparePicking(sources);

    SetTrackLayers(m_drawContext, m_layers);
    m_drawContext.sprites = &m_sprites;
    m_drawContext.transform = &sources.transform;
    m_drawContext.pick = &m_pick;
    m_drawContext.clientRect = client;
    DrawTracks(m_drawContext, MapViewState::Instance().GetPalettes());
    DrawCurrentPoint(m_drawContext);
    // Emptied so that the context keeps no pointer to the transform, which belongs to the view,
    // after the frame.
    m_drawContext = TrackDrawContext();

    DrawOverlays(sources, layerId);
    m_fps.OnRedraw();
    if (AppSettings::Instance().View().ShowFps().Get())
        MapOverlays::DrawFrameRate(*m_layers.GetLayer(DrawingLayers::TOP), m_fps.GetFps());
    m_layers.EndFrame();
}

void TrackViewFrame::PreparePicking(const Sources& sources)
{
    // Reset first, so that the early return below leaves no cursor or flags from the previous
    // frame in force.
    m_pick.SetInactive();
    m_pick.SetFlags(0);
    MouseControllerImpl* mouse = sources.mouse;
    if (!mouse || !mouse->AllowHover())
        return;
    const PixelPoint cursor = mouse->GetCursor();
    m_pick.SetCursor(cursor, sources.transform.GetClientRect());
    std::uint8_t flags = TrackPickRecord::PICKING;
    if (mouse->GetTool() == MouseToolId::EDIT)
        flags |= TrackPickRecord::COLLECT;
    // Over all tracks only in the frame in which the mouse has just come to rest.
    if (m_pick.IsActive() && mouse->GetHoverMode() == HoverRecord::RESTED)
        flags |= TrackPickRecord::COLLECT | TrackPickRecord::INCLUDE_PLAIN;
    // With the edit tool the flags are PICKING and COLLECT; at the moment of rest over an active
    // record INCLUDE_PLAIN joins them, whatever the tool.
    m_pick.SetFlags(flags);
}

void TrackViewFrame::DrawOverlays(const Sources& sources, int layerId)
{
    ViewSettings& view = AppSettings::Instance().View();
    // The top layer can be dereferenced here because BeginFrame provides it, map or no map,
    // whenever it returns true.
    QPainter& top = *m_layers.GetLayer(DrawingLayers::TOP);
    const QRect& clip = m_layers.GetFrameRect();
    const bool showMap = m_layers.GetMapFlag();
    const double scale = sources.transform.GetScale();
    QRectF attribution;
    m_attribution.clear();
    // A layer id of -1 means there is nothing to attribute; the list cleared above then stays
    // empty.
    if (showMap && layerId != -1) {
        const boost::shared_ptr<MapLayerParamsI> params =
            sources.tiles.GetLayers().GetParams(layerId);
        m_attribution = AttributionLines(params.get(), TilesUnavailable(sources.tiles, layerId));
        attribution = DrawAttribution(top, clip, m_attribution);
    }
    // Replaces both boxes, so a scale bar from an earlier frame does not linger when the scale is
    // switched off. The attribution comes first because the scale's label and bar are placed with
    // its box in hand.
    m_overlayBoxes = {attribution, QRectF()};
    if (view.ShowScale().Get()) {
        const UnitsConv::MeasuringSystem system = OptUnits::GetInstance().GetMeasuringSystem();
        const QRectF text = MapOverlays::DrawScaleText(top, clip, scale, system,
                                                       showMap ? attribution.height() : 0);
        m_overlayBoxes.scaleBar =
            MapOverlays::DrawScaleBar(top, clip, scale, system, {attribution, text});
    }
    if (view.ShowMapCenter().Get())
        MapOverlays::DrawCenterCross(top, clip, showMap);
    // Last on the top layer, so the label lies over the other overlays.
    DrawHoverLabel(sources, top);
}

void TrackViewFrame::DrawHoverLabel(const Sources& sources, QPainter& top)
{
    HoverRecord& hover = sources.hover;
    MouseControllerImpl* mouse = sources.mouse;
    // Remembered before DecideHover, which works on the same record, so that the cursor is
    // refreshed just when the state differs afterwards.
    const HoverRecord::State before = hover.state;
    const HoverLabel label =
        DecideHover(m_pick, hover, TracksStateHolderImpl::Instance(), ToolOf(mouse));
    // The tools' cursors follow what is under the mouse.
    if (mouse && hover.state != before)
        mouse->RefreshCursor();
    switch (label) {
        case HoverLabel::POINT:
            MapOverlays::DrawPointLabel(top, m_sprites, sources.transform, hover.track,
                                        hover.index);
            break;
        case HoverLabel::SEGMENT:
            MapOverlays::DrawSegmentMark(top, hover.insertion);
            break;
        case HoverLabel::TRACK:
            MapOverlays::DrawTrackLabel(top, hover.track, {hover.x, hover.y});
            break;
        case HoverLabel::NONE:
            break;
    }
}
