// The frame of the map view, in its fixed order.
#include <QPainter>

#include "app/document/TracksStateHolderImpl.h"
#include "app/document/ViewSettings.h"
#include "app/mapview/HoverDecision.h"
#include "app/mapview/MapAttribution.h"
#include "app/mapview/MapLayersI.h"
#include "app/mapview/MapTileLayer.h"
#include "app/mapview/TrackDrawing.h"
#include "app/mapview/TrackViewData.h"

// Draws one frame: tiles first, then tracks and the current point, then the attribution, and last
// the hover decision, which reads what the track drawing left in the pick record.
void TrackViewData::Paint(QPainter& target)
{
    if (m_redrawCounter > 0)
        --m_redrawCounter;
    ++m_frames;
    ViewSettings& view = AppSettings::Instance().View();
    m_layers.SetMapFlag(view.ShowMap().Get());
    const ClientRect& client = GetClientRect();
    const QRect frame(client[0], client[1], client[2] - client[0], client[3] - client[1]);
    // Without a frame nothing is drawn and EndFrame is not called, though both counters have
    // already moved.
    if (!m_layers.BeginFrame(target, frame))
        return;
    // Stepped before any drawing, so that what it changes in the view holds for tiles and tracks
    // alike.
    m_animation.Step(*this);
    const int layerId = m_currentLayer();
    DrawTiles(m_layers, layerId, *m_tiles);

    // Until the mouse tools come, nothing hovers: the pick record stays off.
    m_pick.SetInactive();
    m_pick.SetFlags(0);

    m_drawContext.trackLayer = m_layers.GetLayer(2);
    m_drawContext.shadowLayer = m_layers.GetLayer(3);
    m_drawContext.outlineLayer = m_layers.GetLayer(4);
    m_drawContext.sprites = &m_sprites;
    m_drawContext.transform = this;
    m_drawContext.pick = &m_pick;
    m_drawContext.clientRect = client;
    DrawTracks(m_drawContext);
    DrawCurrentPoint(m_drawContext);
    // Leaves no pointer to this frame's painters behind.
    m_drawContext = TrackDrawContext();

    if (m_layers.GetMapFlag() && layerId != -1) {
        const boost::shared_ptr<MapLayerParamsI> params = m_tiles->GetLayers().GetParams(layerId);
        // Shares layer 2 with the tracks and is drawn after them, so it covers them.
        DrawAttribution(*m_layers.GetLayer(2), m_layers.GetFrameRect(), params.get());
    }

    DecideHover(m_pick, m_hover, TracksStateHolderImpl::Instance());
    m_fps.OnRedraw();
    m_layers.EndFrame();
}
