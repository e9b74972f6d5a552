/*
 * Turns mouse, wheel and key events into map moves, tool drags, selections and menus. HandleEvent
 * passes an event to its handler, which records the pixels in the state shared with the edit,
 * selection and pan tools. A left press offers itself to the tools, later moves drag the one that
 * took it, and a release lets it go. What lies under the mouse is not searched for here: the
 * handlers read the hover record. AllowHover moves the hover timing on, and the frame tick catches
 * map moves that come without a mouse event.
 */
#include "app/mapview/mouse/MouseControllerImpl.h"

#include <cmath>
#include <cstdlib>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include "app/document/bus/FrameTick.h"
#include "app/document/bus/UpdateWatcherI.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "app/document/treecommands/TrackPointEdits.h"
#include "app/mapview/mouse/HoverRecord.h"
#include "app/mapview/mouse/MouseCursors.h"
#include "app/mapview/mouse/PointMenu.h"
#include "baseui/WidgetIds.h"

namespace {

// A press and release this close on both axes are a click.
const int kClickReach = 4;
// The mouse must move this far (both axes summed) before a drag starts.
const int kDragStart = 4;
// A held track label stays while the mouse stays this close.
const int kLabelHold = 10;

// Blocks until the menu closes; 0 means that nothing was chosen.
unsigned ExecMenu(QMenu& menu, const QPoint& global)
{
    const QAction* chosen = menu.exec(global);
    return chosen ? WidgetIds::GetCommandId(chosen) : 0;
}

bool OwnsPopup()
{
    return !QApplication::activeModalWidget() && !QApplication::activePopupWidget();
}

}  // namespace

// The order of m_tools is their priority: edit, then select, then pan. Pan therefore gets a press
// only when the other two have declined it.
MouseControllerImpl::MouseControllerImpl(CoordTransformI& transform, HoverRecord& hover,
                                         QWidget& window,
                                         boost::shared_ptr<const MonotonicClock> clock)
    : m_transform(transform),
      m_hover(hover),
      m_window(window),
      m_pan(m_state, transform, hover),
      m_edit(m_state, transform, hover),
      m_select(m_state, transform, hover),
      m_tools{&m_edit, &m_select, &m_pan},
      m_timing(std::move(clock), hover),
      m_watcher(transform.CreateWatcher()),
      m_menuRunner(ExecMenu)
{
    // The callback captures this, so the connection held in m_tick must not outlive the
    // controller.
    m_tick = ConnectFrameTick([this] { OnFrameTick(); });
    // Hovering follows the mouse without a button held.
    window.setMouseTracking(true);
}

MouseControllerImpl::~MouseControllerImpl() = default;

PixelPoint MouseControllerImpl::ClientPixel(const QPoint& widgetPoint) const
{
    // Removes the widget's frame: with contents starting at (1, 1), the widget point (11, 6)
    // becomes the client pixel (10, 5).
    const QPoint origin = m_window.contentsRect().topLeft();
    return {widgetPoint.x() - origin.x(), widgetPoint.y() - origin.y()};
}

bool MouseControllerImpl::AnyTarget() const
{
    for (const MouseTool* tool : m_tools) {
        if (tool->HasTarget())
            return true;
    }
    return false;
}

// Stops at the first tool that accepts, so the tools after it never see the press.
bool MouseControllerImpl::PressTools()
{
    for (MouseTool* tool : m_tools) {
        if (tool->Press())
            return true;
    }
    return false;
}

// Releases each tool that has a target, not just the first. m_dragStarted stays as it is until the
// next left press.
void MouseControllerImpl::ReleaseTools()
{
    for (MouseTool* tool : m_tools) {
        if (tool->HasTarget())
            tool->Release();
    }
    m_captured = false;
}

void MouseControllerImpl::DragTools()
{
    for (MouseTool* tool : m_tools) {
        if (tool->HasTarget()) {
            tool->Drag();
            return;
        }
    }
}

// The tool with a target chooses first. If it declines, or no tool has one, all are asked in
// order, and the arrow remains when none of them chooses.
void MouseControllerImpl::SetCursor()
{
    MouseCursor cursor = MouseCursor::ARROW;
    bool chosen = false;
    for (const MouseTool* tool : m_tools) {
        if (tool->HasTarget()) {
            chosen = tool->ChooseCursor(cursor);
            break;
        }
    }
    for (auto tool = m_tools.begin(); !chosen && tool != m_tools.end(); ++tool)
        chosen = (*tool)->ChooseCursor(cursor);
    // An equal m_cursor is not enough: until the widget has a cursor of its own, even the arrow
    // must be set once.
    if (cursor == m_cursor && m_window.testAttribute(Qt::WA_SetCursor))
        return;
    m_cursor = cursor;
    m_window.setCursor(CursorFor(cursor));
}

void MouseControllerImpl::RefreshCursor()
{
    if (m_over)
        SetCursor();
}

// The idle mode keeps the hover off until the next move.
void MouseControllerImpl::Cancel()
{
    ReleaseTools();
    m_hover.mode = HoverRecord::IDLE;
    m_hover.Clear();
}

// True means that the event is used up. Enter, leave, hide and focus changes return false so that
// the widget can handle them too.
bool MouseControllerImpl::HandleEvent(QEvent* event)
{
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto& mouse = static_cast<const QMouseEvent&>(*event);
            if (mouse.button() == Qt::LeftButton)
                OnLeftDown(mouse);
            else if (mouse.button() == Qt::RightButton)
                OnRightDown(mouse);
            return true;
        }
        case QEvent::MouseButtonRelease: {
            const auto& mouse = static_cast<const QMouseEvent&>(*event);
            if (mouse.button() == Qt::LeftButton)
                OnLeftUp(mouse);
            else if (mouse.button() == Qt::RightButton)
                OnRightUp(mouse);
            return true;
        }
        // Qt sends this in place of the second press, so the release that follows is still
        // measured against the first press.
        case QEvent::MouseButtonDblClick: {
            const auto& mouse = static_cast<const QMouseEvent&>(*event);
            if (mouse.button() == Qt::LeftButton)
                OnDoubleClick(mouse);
            return true;
        }
        case QEvent::MouseMove:
            OnMove(static_cast<const QMouseEvent&>(*event));
            return true;
        case QEvent::Wheel:
            OnWheel(static_cast<const QWheelEvent&>(*event));
            return true;
        case QEvent::KeyPress:
            return OnKey(static_cast<const QKeyEvent&>(*event));
        case QEvent::Enter:
            m_over = true;
            return false;
        case QEvent::Leave:
        // A hidden widget cannot count on a leave event, so hiding ends drags and hover in the
        // same way.
        case QEvent::Hide:
            m_over = false;
            Cancel();
            return false;
        case QEvent::FocusOut:
            Cancel();
            return false;
        default:
            return false;
    }
}

void MouseControllerImpl::OnLeftDown(const QMouseEvent& event)
{
    const PixelPoint pixel = ClientPixel(event.position().toPoint());
    // All three start equal, so that a drag does not begin with an offset left over from an
    // earlier one.
    m_state.press = m_state.previous = m_state.current = pixel;
    if (PressTools()) {
        SetCursor();
        m_captured = true;
    }
    m_dragStarted = false;
}

bool MouseControllerImpl::IsClick(const PixelPoint& at) const
{
    // After a press at (100, 100), a release at (104, 96) is a click and one at (105, 100) is not.
    return std::abs(at.first - m_state.press.first) <= kClickReach &&
           std::abs(at.second - m_state.press.second) <= kClickReach;
}

void MouseControllerImpl::OnLeftUp(const QMouseEvent& event)
{
    const PixelPoint pixel = ClientPixel(event.position().toPoint());
    // The tools let go before the click is judged, so SecondAction is asked after the release.
    ReleaseTools();
    SetCursor();
    if (m_edit.SecondAction() || !IsClick(pixel))
        return;
    TracksStateHolderImpl& state = TracksStateHolderImpl::Instance();
    if (m_hover.state == HoverRecord::SELECTED_POINT) {
        // Copied first, so that both calls below mean the same point even if the first one changes
        // the hover.
        const int track = m_hover.track;
        const int index = m_hover.index;
        state.SetCurrentPoint(track, index);
        // The order of the tests matters: an anchor is added only with Ctrl held, and the handler
        // runs only when that succeeded.
        if ((event.modifiers() & Qt::ControlModifier) && state.AddPointAnchor(track, index) &&
            m_rangeHandler)
            m_rangeHandler();
    } else if (m_hover.state == HoverRecord::PLAIN_TRACK) {
        state.SetActiveTrack(m_hover.track);
    }
}

void MouseControllerImpl::OnRightDown(const QMouseEvent& event)
{
    // A right press ends a left drag that is still going on, and then takes over the press pixel
    // the drag was measured from.
    ReleaseTools();
    m_state.press = ClientPixel(event.position().toPoint());
    if (m_hover.state == HoverRecord::SELECTED_POINT)
        TracksStateHolderImpl::Instance().SetCurrentPoint(m_hover.track, m_hover.index);
}

void MouseControllerImpl::OnRightUp(const QMouseEvent& event)
{
    if (!IsClick(ClientPixel(event.position().toPoint())))
        return;
    // Set again because the hover may have moved to another point since the press.
    if (m_hover.state == HoverRecord::SELECTED_POINT)
        TracksStateHolderImpl::Instance().SetCurrentPoint(m_hover.track, m_hover.index);
    ShowPointMenu(event.globalPosition().toPoint());
}

void MouseControllerImpl::ShowPointMenu(const QPoint& global)
{
    if (m_hover.state != HoverRecord::SELECTED_POINT)
        return;
    // The menu's own loop may clear the hover before the command runs.
    const int track = m_hover.track;
    const int index = m_hover.index;
    PointMenu::States states;
    if (!PointMenu::GetStates(track, index, states))
        return;
    const std::unique_ptr<QMenu> menu = PointMenu::Build(states);
    // The menu runs its own event loop, in which frames and ticks go on. While the flag is set,
    // Allow keeps the hovered point and the frame tick does nothing.
    m_timing.SetMenuOpen(true);
    const unsigned command = m_menuRunner(*menu, global);
    m_timing.SetMenuOpen(false);
    PointMenu::Run(command, track, index);
}

void MouseControllerImpl::OnMove(const QMouseEvent& event)
{
    const PixelPoint pixel = ClientPixel(event.position().toPoint());
    m_state.current = pixel;
    // Worked out from the position, because a widget with a button held also gets moves from
    // outside its area.
    m_over = m_window.contentsRect().contains(event.position().toPoint());
    if (AnyTarget()) {
        if (event.buttons() & Qt::LeftButton) {
            DragAt(pixel);
        } else {
            // A target without the left button means that the release never arrived; the drag ends
            // here instead of following the mouse.
            ReleaseTools();
            SetCursor();
        }
    } else {
        SetCursor();
    }
    if (m_hover.mode == HoverRecord::HOLDING_LABEL && m_hover.state == HoverRecord::PLAIN_TRACK) {
        // Returns before the timing hears of the move, which keeps the label. With the label held
        // at (50, 50), a move to (59, 41) keeps it and one to (60, 50) ends it.
        if (std::abs(pixel.first - m_heldAt.first) < kLabelHold &&
            std::abs(pixel.second - m_heldAt.second) < kLabelHold)
            return;
        m_captured = false;
        SetCursor();
    }
    m_timing.OnMove();
}

void MouseControllerImpl::DragAt(const PixelPoint& pixel)
{
    const int moved =
        std::abs(pixel.first - m_state.press.first) + std::abs(pixel.second - m_state.press.second);
    // From the press, 2 right and 1 down is too little, while 2 and 2 starts the drag. Once
    // started, even the smallest move counts, also back near the press.
    if (!m_dragStarted && moved < kDragStart)
        return;
    m_dragStarted = true;
    DragTools();
    // The tool's own move of the map is no reason to wait for a new rest.
    m_watcher->Reset();
    // Updated only after the tool has moved. Until the drag starts it stays at the press, so the
    // first step covers the whole distance and nothing is lost to the threshold.
    m_state.previous = pixel;
}

void MouseControllerImpl::OnDoubleClick(const QMouseEvent& event)
{
    // Converted before the map moves, since the same pixel means another place afterwards.
    const GeoPoint point = m_transform.PixelToGeo(ClientPixel(event.position().toPoint()));
    m_transform.SetCenter(point);
    m_transform.ZoomBy(2);
}

// Half a notch, a delta of 60, gives a factor of about 1.09, and the same amount back gives its
// inverse, so scrolling to and fro ends at the old scale.
void MouseControllerImpl::OnWheel(const QWheelEvent& event)
{
    // A quarter power of two per notch of 120; touchpads send fractions of a notch.
    const double factor = std::pow(1.189207115002721, event.angleDelta().y() / 120.0);
    const PixelPoint pixel = ClientPixel(event.position().toPoint());
    m_state.current = pixel;
    m_transform.ZoomAt(factor, pixel);
}

void MouseControllerImpl::Zoom(double factor)
{
    m_transform.ZoomBy(factor);
    // Paints at once instead of queueing an update, so each step shows even while a key is held
    // down.
    m_window.repaint();
}

void MouseControllerImpl::Pan(int dx, int dy)
{
    m_transform.Pan(dx, dy);
    m_window.repaint();
}

bool MouseControllerImpl::OnKey(const QKeyEvent& event)
{
    const bool shift = event.modifiers() & Qt::ShiftModifier;
    const bool ctrl = event.modifiers() & Qt::ControlModifier;
    // Many layouts need Shift to type "+": on the character keys it never picks the small step,
    // so that "+" and "-" zoom by the same factor and undo each other.
    const bool character =
        event.key() == Qt::Key_Plus || event.key() == Qt::Key_Minus || event.key() == Qt::Key_Equal;
    const bool small = shift && !character;
    // One Ctrl step doubles the scale, as do three plain steps or eight small ones. Ctrl and Shift
    // together on a paging key cancel out and give the plain step.
    const double factor = ctrl && !small   ? 2.0
                          : small && !ctrl ? 1.0905077326652577
                                           : 1.2599210498948732;
    const ClientRect& client = m_transform.GetClientRect();
    // A client area 1000 pixels wide moves by 90. Multiplying before dividing keeps the precision:
    // a width of 250 gives 22, where dividing first would give 18.
    const int stepX = shift ? 6 : (client[2] - client[0]) * 9 / 100;
    const int stepY = shift ? 6 : (client[3] - client[1]) * 9 / 100;
    switch (event.key()) {
        case Qt::Key_PageUp:
        case Qt::Key_Minus:
            // The inverse of the factor below, so zooming out and in with the same modifiers
            // returns to the old scale.
            Zoom(1 / factor);
            return true;
        case Qt::Key_PageDown:
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            Zoom(factor);
            return true;
        case Qt::Key_Left:
            if (ctrl)
                TrackPointEdits::SelectPreviousPoint();
            else
                Pan(-stepX, 0);
            return true;
        case Qt::Key_Right:
            if (ctrl)
                TrackPointEdits::SelectNextPoint();
            else
                Pan(stepX, 0);
            return true;
        case Qt::Key_Up:
            Pan(0, -stepY);
            return true;
        case Qt::Key_Down:
            Pan(0, stepY);
            return true;
        case Qt::Key_Delete:
            TrackPointEdits::DeleteCurrentPoint(shift);
            return true;
        default:
            break;
    }
    // Upper case too: Shift or Caps Lock gives "N".
    if (event.text().compare(QLatin1String("n"), Qt::CaseInsensitive) == 0) {
        TrackPointEdits::SelectNextPoint();
        return true;
    }
    if (event.text().compare(QLatin1String("p"), Qt::CaseInsensitive) == 0) {
        TrackPointEdits::SelectPreviousPoint();
        return true;
    }
    // Unused keys report false, which HandleEvent passes on so that others can have them.
    return false;
}

bool MouseControllerImpl::AllowHover()
{
    const HoverRecord::Mode before = m_hover.mode;
    // The timing only raises m_refreshCursor; the cursor itself changes at the next frame tick.
    const bool allowed = m_timing.Allow(OwnsPopup(), m_refreshCursor);
    // Comparing the mode before and after finds the moment the hold begins. Storing the pixel on
    // later calls too would let a slow mouse drag the label along without ever ending it.
    if (before != HoverRecord::HOLDING_LABEL && m_hover.mode == HoverRecord::HOLDING_LABEL)
        m_heldAt = m_state.current;
    return allowed;
}

bool MouseControllerImpl::NeedsHoverUpdate() const
{
    return m_timing.NeedsUpdate(m_over);
}

HoverRecord::Mode MouseControllerImpl::GetHoverMode() const
{
    return m_hover.mode;
}

void MouseControllerImpl::OnFrameTick()
{
    if (m_timing.IsMenuOpen())
        return;
    // With the mouse elsewhere and no drag holding it, there is nothing to wait for.
    if (!m_captured && !m_over)
        m_hover.mode = HoverRecord::IDLE;
    const bool moved = m_watcher->HasChanged();
    // A map that moved under a still mouse counts as a mouse move, since something else may now
    // lie under the pointer.
    if (moved) {
        m_timing.OnMove();
        if (m_over)
            m_refreshCursor = true;
    }
    if (m_refreshCursor) {
        SetCursor();
        m_refreshCursor = false;
    }
    // The mouse may be still while the map slides beneath it, so the drag is repeated to bring the
    // held point back to the pointer.
    if (moved && m_edit.HoldsPoint())
        DragTools();
}
