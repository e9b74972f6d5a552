// The frame of the map view, in its fixed order.
#include <QPainter>

#include "app/document/bus/ViewSettings.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "app/mapview/mouse/MouseControllerImpl.h"
#include "app/mapview/overlays/HoverDecision.h"
#include "app/mapview/overlays/MapOverlays.h"
#include "app/mapview/tiles/MapAttribution.h"
#include "app/mapview/tiles/MapLayersI.h"
#include "app/mapview/tiles/MapTileLayer.h"
#include "app/mapview/tiles/TileAvailability.h"
#include "app/mapview/tracks/TrackDrawing.h"
#include "app/mapview/view/TrackViewData.h"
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

void TrackViewData::Paint(QPainter& target)
{
    // Counts down to 0 and stays there. Both counters change before BeginFrame, so a frame too
    // small to draw counts as well.
    if (m_redrawCounter > 0)
        --m_redrawCounter;
    ++m_frames;
    ViewSettings& view = AppSettings::Instance().View();
    m_layers.SetMapFlag(view.ShowMap().Get());
    const ClientRect& client = GetClientRect();
    // The client rectangle holds edges, QRect takes a size: {10, 20, 110, 70} becomes 100 x 50 at
    // (10, 20).
    const QRect frame(client[0], client[1], client[2] - client[0], client[3] - client[1]);
    if (!m_layers.BeginFrame(target, frame))
        return;
    // The step gets the view itself, so it runs before the layer is asked for and anything is
    // drawn; tiles, tracks and overlays then show the view as the step leaves it.
    m_animation.Step(*this);
    const int layerId = m_currentLayer();
    DrawTiles(m_layers, layerId, *m_tiles);

    // Must come before the tracks, whose drawing gets m_pick through the context; DrawOverlays
    // then decides the hover from the same record.
    PreparePicking();

    SetTrackLayers(m_drawContext, m_layers);
    m_drawContext.sprites = &m_sprites;
    m_drawContext.transform = this;
    m_drawContext.pick = &m_pick;
    m_drawContext.clientRect = client;
    DrawTracks(m_drawContext);
    DrawCurrentPoint(m_drawContext);
    // Drops the layer and view pointers set above, as the layers' painters are closed at EndFrame.
    m_drawContext = TrackDrawContext();

    DrawOverlays(layerId);
    m_fps.OnRedraw();
    if (AppSettings::Instance().View().ShowFps().Get())
        MapOverlays::DrawFrameRate(*m_layers.GetLayer(2), m_fps.GetFps());
    m_layers.EndFrame();
}

// Starts from an inactive record with no flags, so the early return leaves picking off. The edit
// tool collects in each frame that allows hovering, other tools only when the hover mode is 2.
void TrackViewData::PreparePicking()
{
    m_pick.SetInactive();
    m_pick.SetFlags(0);
    if (!m_mouse || !m_mouse->AllowHover())
        return;
    const PixelPoint cursor = m_mouse->GetCursor();
    m_pick.SetCursor(cursor, GetClientRect());
    std::uint8_t flags = TrackPickRecord::PICKING;
    if (m_mouse->GetTool() == MouseToolId::EDIT)
        flags |= TrackPickRecord::COLLECT;
    // Over all tracks only in the frame in which the mouse has just come to rest.
    if (m_pick.IsActive() && m_mouse->GetHoverMode() == 2)
        flags |= TrackPickRecord::COLLECT | TrackPickRecord::INCLUDE_PLAIN;
    m_pick.SetFlags(flags);
}

// Layer 2 is TOP, which exists in an open frame even with the map off. The attribution goes first
// because its box decides where the scale goes: its height is passed to the scale text, and both
// boxes to the scale bar.
void TrackViewData::DrawOverlays(int layerId)
{
    ViewSettings& view = AppSettings::Instance().View();
    QPainter& top = *m_layers.GetLayer(2);
    const QRect& clip = m_layers.GetFrameRect();
    const bool showMap = m_layers.GetMapFlag();
    QRectF attribution;
    // Cleared up front, so that a frame without a map or with layer -1 keeps no lines from the one
    // before.
    m_attribution.clear();
    if (showMap && layerId != -1) {
        const boost::shared_ptr<MapLayerParamsI> params = m_tiles->GetLayers().GetParams(layerId);
        m_attribution = AttributionLines(params.get(), TilesUnavailable(*m_tiles, layerId));
        attribution = DrawAttribution(top, clip, m_attribution);
    }
    // The scale bar's box stays empty unless the bar is drawn below.
    m_overlayBoxes = {attribution, QRectF()};
    if (view.ShowScale().Get()) {
        const UnitsConv::MeasuringSystem system = OptUnits::GetInstance().GetMeasuringSystem();
        const QRectF text = MapOverlays::DrawScaleText(top, clip, GetScale(), system,
                                                       showMap ? attribution.height() : 0);
        m_overlayBoxes.scaleBar =
            MapOverlays::DrawScaleBar(top, clip, GetScale(), system, {attribution, text});
    }
    if (view.ShowMapCenter().Get())
        MapOverlays::DrawCenterCross(top, clip, showMap);
    DrawHoverLabel(top);
}

void TrackViewData::DrawHoverLabel(QPainter& top)
{
    // DecideHover updates m_hover, so the old state is kept to refresh the cursor on a change
    // only, not in each frame.
    const int before = m_hover.state;
    const HoverLabel label =
        DecideHover(m_pick, m_hover, TracksStateHolderImpl::Instance(), ToolOf(m_mouse.get()));
    // The tools' cursors follow what is under the mouse.
    if (m_mouse && m_hover.state != before)
        m_mouse->RefreshCursor();
    switch (label) {
        case HoverLabel::POINT:
            MapOverlays::DrawPointLabel(top, m_sprites, *this, m_hover.track, m_hover.index);
            break;
        case HoverLabel::SEGMENT:
            MapOverlays::DrawSegmentMark(top, m_hover.insertion);
            break;
        case HoverLabel::TRACK:
            MapOverlays::DrawTrackLabel(top, m_hover.track, {m_hover.x, m_hover.y});
            break;
        case HoverLabel::NONE:
            break;
    }
}
