#pragma once

#include <array>
#include <functional>
#include <memory>

#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>

#include <QPoint>

#include "app/mapview/mouse/HoverRecord.h"
#include "app/mapview/mouse/HoverTiming.h"
#include "app/mapview/mouse/MouseEditTool.h"
#include "app/mapview/mouse/MousePawTool.h"
#include "app/mapview/mouse/MouseSelTool.h"

class MonotonicClock;
class QEvent;
class QKeyEvent;
class QMenu;
class QMouseEvent;
class QWheelEvent;
class QWidget;
class UpdateWatcherI;

// The map view's mouse and keys. The view hands it every input event; it keeps the shared
// mouse state, offers presses to the tools in the order edit, selection, pan (the pan tool
// takes what the others leave), drags the tool that holds a target once the mouse has moved 4
// pixels, sets the cursor, times the hover and shows the point menu.
//
// A press that a tool takes holds the view's capture (Qt's implicit grab) until the button
// goes up; losing the focus, the mouse leaving and the view hiding cancel the tools and the
// hover. The frame tick lets a held point follow a map that moves under it. GUI thread only.
class MouseControllerImpl
{
public:
    // Shows the menu at the global position and gives the chosen command id (0 for none).
    typedef std::function<unsigned(QMenu& menu, const QPoint& global)> MenuRunner;

    MouseControllerImpl(CoordTransformI& transform, HoverRecord& hover, QWidget& window,
                        boost::shared_ptr<const MonotonicClock> clock);
    ~MouseControllerImpl();
    MouseControllerImpl(const MouseControllerImpl&) = delete;
    MouseControllerImpl& operator=(const MouseControllerImpl&) = delete;

    // True when the event was the controller's.
    bool HandleEvent(QEvent* event);
    // The frame tick's share; connected at construction.
    void OnFrameTick();

    // Before a frame: whether it may look for what lies under the mouse (HoverTiming).
    bool AllowHover();
    bool NeedsHoverUpdate() const;
    HoverRecord::Mode GetHoverMode() const;

    void SetTool(int command) { m_state.tool = command; }
    int GetTool() const { return m_state.tool; }
    bool EditHoldsPoint() const { return m_edit.HoldsPoint(); }
    // The cursor's last pixel in the client area.
    const PixelPoint& GetCursor() const { return m_state.current; }
    MouseCursor GetCursorShape() const { return m_cursor; }
    MouseSelTool& GetSelectionTool() { return m_select; }

    void SetMenuRunner(MenuRunner runner) { m_menuRunner = std::move(runner); }
    // Called when a Ctrl+click anchors the second point of a range.
    void SetRangeHandler(std::function<void()> handler) { m_rangeHandler = std::move(handler); }

    // Releases the tools and forgets the hover.
    void Cancel();
    // The tools choose the cursor anew while it is over the view (the hover changed).
    void RefreshCursor();

private:
    PixelPoint ClientPixel(const QPoint& widgetPoint) const;
    bool AnyTarget() const;
    bool PressTools();
    void ReleaseTools();
    void DragTools();
    void SetCursor();

    void OnLeftDown(const QMouseEvent& event);
    void OnLeftUp(const QMouseEvent& event);
    void OnRightDown(const QMouseEvent& event);
    void OnRightUp(const QMouseEvent& event);
    void OnMove(const QMouseEvent& event);
    void DragAt(const PixelPoint& pixel);
    void OnDoubleClick(const QMouseEvent& event);
    void OnWheel(const QWheelEvent& event);
    bool OnKey(const QKeyEvent& event);
    void Zoom(double factor);
    void Pan(int dx, int dy);
    bool IsClick(const PixelPoint& at) const;
    void ShowPointMenu(const QPoint& global);

    MouseState m_state;
    CoordTransformI& m_transform;
    HoverRecord& m_hover;
    QWidget& m_window;
    MousePawTool m_pan;
    MouseEditTool m_edit;
    MouseSelTool m_select;
    std::array<MouseTool*, 3> m_tools;
    HoverTiming m_timing;
    boost::shared_ptr<UpdateWatcherI> m_watcher;
    boost::signals2::scoped_connection m_tick;
    MenuRunner m_menuRunner;
    std::function<void()> m_rangeHandler;
    MouseCursor m_cursor = MouseCursor::ARROW;
    bool m_refreshCursor = false;
    bool m_dragStarted = false;
    bool m_captured = false;
    bool m_over = false;
    // Where the mouse rested when a track label was held.
    PixelPoint m_heldAt{0, 0};
};
