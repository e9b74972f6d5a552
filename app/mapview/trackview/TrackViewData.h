#pragma once

#include <memory>
#include <string>
#include <vector>

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include "app/mapview/mouse/HoverRecord.h"
#include "app/mapview/trackview/FlyToAnimation.h"
#include "app/mapview/trackview/TrackViewFrame.h"
#include "app/mapview/view/CoordTransform.h"

class MapTileLayer;
class MonotonicClock;
class MouseControllerImpl;
class QPainter;
class QWidget;
class UpdateWatcherI;

// The map view's state, which is also its coordinate transform: its frame (TrackViewFrame),
// the hover record, the mouse, the map tiles and the fly-to.
//
// Life: made with the view, it takes its centre and scale from "X", "Y" and "Mpp" of
// "Settings\View" and listens to every event of the program's bus; destroyed with the view,
// it writes the centre and scale back.
//
// Repaints: the redraw counter starts at 1 and becomes 2 at every event and every input to the
// view; each frame counts it down. The view needs a frame while the counter is above 0, the
// transform changed since the last look, a map tile arrived, the fly-to runs or the hover
// waits for a frame. GUI thread only.
class TrackViewData : public CoordTransform
{
public:
    explicit TrackViewData(boost::shared_ptr<const MonotonicClock> clock);
    // With these tiles and this source of the current map layer's id (tests).
    TrackViewData(boost::shared_ptr<const MonotonicClock> clock,
                  std::unique_ptr<MapTileLayer> tiles, boost::function<int()> currentLayer);
    ~TrackViewData() override;
    TrackViewData(const TrackViewData&) = delete;
    TrackViewData& operator=(const TrackViewData&) = delete;

    // Fits the view to the union of the tracks' valid points at 0.95; a box smaller than
    // 1/3600 degree (width plus height) is widened to that about its centre. No valid point:
    // nothing changes.
    void ZoomToTracks(const std::vector<int>& ids);
    // Brings a point of the document into view: zoom caps the scale at 1 m/px; center puts the
    // point in the middle at once; otherwise a point outside the client area starts a
    // one-second flight to it. An unknown point changes nothing.
    void ShowPoint(bool center, bool zoom, int track, int index);
    bool NeedsRedraw();
    // The selection tool's box, its corners in order; false when the box is not complete.
    bool GetSelectionBox(DoubleBox& box) const;

    // One frame onto the target, in client coordinates.
    void Paint(QPainter& target);

    // The window whose mouse and keys drive the view: makes the mouse controller, which the
    // window hands its input events (MouseControllerImpl::HandleEvent). Once.
    void AttachWindow(QWidget& window);
    // Null until a window is attached.
    MouseControllerImpl* GetMouse() { return m_mouse.get(); }

    void SetRedrawCounter(int count) { m_redrawCounter = count; }
    int GetRedrawCounter() const { return m_redrawCounter; }
    FlyToAnimation& GetAnimation() { return m_animation; }
    TrackPickRecord& GetPickRecord() { return m_frame.GetPickRecord(); }
    HoverRecord& GetHover() { return m_hover; }
    DrawingLayers& GetLayers() { return m_frame.GetLayers(); }
    int GetFrameCount() const { return m_frame.GetFrameCount(); }
    MapTileLayer& GetTileLayer() { return *m_tiles; }
    // The attribution lines of the last frame; none while the map is off.
    const std::vector<std::wstring>& GetAttribution() const { return m_frame.GetAttribution(); }
    const TrackViewFrame::OverlayBoxes& GetOverlayBoxes() const
    {
        return m_frame.GetOverlayBoxes();
    }

private:
    void LoadPosition();
    void SavePosition();

    boost::shared_ptr<const MonotonicClock> m_clock;
    std::unique_ptr<MouseControllerImpl> m_mouse;
    TrackViewFrame m_frame;
    FlyToAnimation m_animation;
    HoverRecord m_hover;
    boost::shared_ptr<UpdateWatcherI> m_watcher;
    std::unique_ptr<MapTileLayer> m_tiles;
    boost::function<int()> m_currentLayer;
    int m_redrawCounter = 1;
    // The bus keeps its handlers for good; they reach the view only while this lives.
    boost::shared_ptr<int> m_alive;
};
