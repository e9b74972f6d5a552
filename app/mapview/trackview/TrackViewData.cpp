/*
 * Keeps the map view's position, repaint need and window input together around the transform it
 * inherits. Construction hooks the tiles to the transform, loads the stored position and
 * subscribes to the bus; destruction undoes this in a fixed order. Between the two, the owner asks
 * NeedsRedraw and calls Paint, which hands the frame references to the state kept here. Zooming
 * and showing points change just the transform or start the flight, and the repaint follows from
 * that.
 */
#include "app/mapview/trackview/TrackViewData.h"

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>

#include "app/document/bus/GEventManagerImpl.h"
#include "app/document/bus/GEventTypes.h"
#include "app/document/bus/ViewSettings.h"
#include "app/document/model/TrackBox.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/mapview/mouse/MouseControllerImpl.h"
#include "app/mapview/tiles/MapTileLayer.h"
#include "app/mapview/trackview/MapViewState.h"
#include "external/math/TMath.h"

namespace {

// The smallest box zooming to tracks shows, as width plus height in degrees.
const double kSmallestZoomBox = 1.0 / 3600.0;
const double kZoomMargin = 0.95;

// Widens a box whose width plus height is below the smallest zoom box to it, about its
// centre; a box of one point gets a tiny extent first so that it has a shape to scale.
DoubleBox ZoomBox(const TrackBox& box)
{
    DoubleBox zoom{box.min.x, box.min.y, box.max.x, box.max.y};
    double size = (zoom[3] - zoom[1]) + (zoom[2] - zoom[0]);
    if (size >= kSmallestZoomBox)
        return zoom;
    if (size < 1e-6) {
        const double tiny = 1e-7;
        zoom = {zoom[0] - tiny, zoom[1] - tiny, zoom[2] + tiny, zoom[3] + tiny};
        size = (zoom[3] - zoom[1]) + (zoom[2] - zoom[0]);
    }
    // For a single point the size is now 4e-7, so the factor is about 694 and each side grows from
    // 2e-7 to 1/7200 degree.
    const double factor = kSmallestZoomBox / size;
    const double cx = (zoom[0] + zoom[2]) / 2;
    const double cy = (zoom[1] + zoom[3]) / 2;
    const double halfWidth = (zoom[2] - zoom[0]) / 2 * factor;
    const double halfHeight = (zoom[3] - zoom[1]) / 2 * factor;
    return {cx - halfWidth, cy - halfHeight, cx + halfWidth, cy + halfHeight};
}

bool Inside(const PixelPoint& pixel, const ClientRect& rect)
{
    // The right and bottom edges are exclusive: in a client area from 0 to 800, x = 799 is inside
    // and 800 is not.
    return pixel.first >= rect[0] && pixel.first < rect[2] && pixel.second >= rect[1] &&
           pixel.second < rect[3];
}

}  // namespace

TrackViewData::TrackViewData(boost::shared_ptr<const MonotonicClock> clock)
    : TrackViewData(std::move(clock), std::make_unique<MapTileLayer>(),
                    [] { return MapViewState::Instance().GetCurrentMapLayer().GetLayerId(); })
{}

TrackViewData::TrackViewData(boost::shared_ptr<const MonotonicClock> clock,
                             std::unique_ptr<MapTileLayer> tiles,
                             boost::function<int()> currentLayer)
    : m_clock(clock),
      m_frame(clock),
      m_animation(clock),
      m_tiles(std::move(tiles)),
      m_currentLayer(std::move(currentLayer)),
      m_alive(boost::make_shared<int>(0))
{
    m_tiles->SetTransform(this);
    m_watcher = CreateWatcher();
    LoadPosition();
    // The handler gets a weak pointer because a shared one, held by the bus, would keep the token
    // alive and the expiry test could never stop it.
    const boost::weak_ptr<int> alive = m_alive;
    GEventManagerImpl::Instance().Subscribe(
        AllEventTypes(),
        [this, alive] {
            if (!alive.expired())
                m_redrawCounter = 2;
        },
        1);
}

TrackViewData::~TrackViewData()
{
    // Members die in reverse order of declaration, so without this the mouse controller would
    // outlive the hover record it was built on.
    m_mouse.reset();
    // Dropped before saving, so an event raised by the setters below finds the token expired and
    // leaves this half-destroyed view alone.
    m_alive.reset();
    SavePosition();
}

void TrackViewData::LoadPosition()
{
    ViewSettings& view = AppSettings::Instance().View();
    // Going through the setters clamps a stored scale to the permitted range and ignores a centre
    // that is not finite.
    SetScale(view.Mpp().Get());
    SetCenter({view.CenterX().Get(), view.CenterY().Get()});
}

void TrackViewData::SavePosition()
{
    ViewSettings& view = AppSettings::Instance().View();
    const GeoPoint center = GetCenter();
    view.CenterX().Set(center.first);
    view.CenterY().Set(center.second);
    view.Mpp().Set(GetScale());
}

void TrackViewData::ZoomToTracks(const std::vector<int>& ids)
{
    TrackBox box;
    const TrackTreeHolder& holder = TrackTreeHolder::Instance();
    // Ids without a track are skipped, so a stale id does not spoil the zoom to the others.
    for (int id : ids) {
        if (const boost::shared_ptr<TrackI> track = holder.GetTrack(id))
            UniteBoundingBoxes(box, track->GetCalcData().GetValidBox());
    }
    if (box.IsEmpty())
        return;
    FitBox(ZoomBox(box), kZoomMargin);
}

void TrackViewData::ShowPoint(bool center, bool zoom, int track, int index)
{
    const boost::shared_ptr<TrackI> object = TrackTreeHolder::Instance().GetTrack(track);
    double x = 0;
    double y = 0;
    double z = 0;
    if (!object || !object->GetPosition(index, x, y, z))
        return;
    // A scale already finer than 1 is kept. This comes before the visibility test below, because
    // the scale decides whether the point is on screen.
    if (zoom && GetScale() > 1)
        SetScale(1);
    if (center)
        SetCenter({x, y});
    else if (!Inside(GeoToPixel({x, y}), GetClientRect()))
        m_animation.Start(*this, 1.0, {x, y});
}

bool TrackViewData::NeedsRedraw()
{
    // The watcher is read every time, so a change it has seen costs no extra frame later.
    const bool moved = m_watcher->HasChanged();
    // All three sources are asked before the return, since || would skip the later ones as soon as
    // one was true.
    const bool tileArrived = m_tiles->HasChanged();
    const bool hover = m_mouse && m_mouse->NeedsHoverUpdate();
    return moved || tileArrived || hover || m_redrawCounter >= 1 || m_animation.IsRunning();
}

void TrackViewData::Paint(QPainter& target)
{
    // Counted down before drawing, so a counter set to 2 during this frame keeps its full value.
    if (m_redrawCounter > 0)
        --m_redrawCounter;
    m_frame.Paint(target, {*this, m_animation, *m_tiles, m_currentLayer, m_mouse.get(), m_hover});
}

void TrackViewData::AttachWindow(QWidget& window)
{
    // A second call changes nothing: the controller stays with the first window.
    if (!m_mouse)
        m_mouse = std::make_unique<MouseControllerImpl>(*this, m_hover, window, m_clock);
}

bool TrackViewData::GetSelectionBox(DoubleBox& box) const
{
    return m_hover.selection->GetOrderedBox(box);
}
