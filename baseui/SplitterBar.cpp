/*
 * Moves a bar and the controls beside it, by mouse or through Shift(). A press calls StartDrag,
 * which takes a snapshot of the rectangles and works out the limits; each mouse move holds the
 * cursor inside them and has DragTo place everything at its snapshot position plus the distance
 * from the press. StopDragging ends the press and reports it through the callback. Init must run
 * first, because without a dialog presses and shifts do nothing.
 */
#include "baseui/SplitterBar.h"

#include <algorithm>

#include <QMouseEvent>

#include "baseui/DlgResizer.h"
#include "baseui/HandlerGuard.h"
#include "baseui/WidgetIds.h"

SplitterBar::SplitterBar(QWidget* parent) : QWidget(parent) {}

// Defined here, where DlgResizer is a complete type: the header only declares it, and the
// unique_ptr has to delete it.
SplitterBar::~SplitterBar() = default;

void SplitterBar::Init(QWidget* dialog, BarMode mode, boost::function<void(int)> moved)
{
    m_moved = std::move(moved);
    m_dialog = dialog;
    m_mode = mode;
    m_barId = WidgetIds::GetControlId(this);
    setCursor(mode == MovesHorizontally ? Qt::SplitHCursor : Qt::SplitVCursor);
}

void SplitterBar::AddControl(Pos pos, int id, CtrlMode mode, int margin)
{
    m_controls.push_back({id, mode, pos, margin});
}

// The bar moves during a drag and its own coordinates move with it, so distances are measured in
// the dialog's.
QPoint SplitterBar::ToDialog(const QPoint& local) const
{
    return m_dialog ? mapTo(m_dialog, local) : local;
}

// With a left control starting at 10, margin 50, and a right one ending at 300, margin 40, a bar 5
// wide may have its left side from 60 to 255. Pressed 3 pixels inside the bar, the cursor may go
// from 63 to 258. The tightest control on each side decides, and the other axis keeps the client
// area's range.
DlgRect SplitterBar::StartDrag(const QPoint& pressPoint)
{
    m_dragPoint = pressPoint;
    m_snapshot = std::make_unique<DlgResizer>(m_dialog);
    DlgRect limits = m_snapshot->GetClientRect();
    const DlgRect bar = m_snapshot->GetRect(m_barId);
    const bool horizontal = m_mode == MovesHorizontally;
    for (const Control& control : m_controls) {
        const DlgRect rect = m_snapshot->GetRect(control.id);
        if (control.mode == MoveWhole)
            continue;
        if (horizontal && control.pos == Before)
            limits.left = std::max(limits.left, rect.left + control.margin);
        else if (horizontal)
            limits.right = std::min(limits.right, rect.right - control.margin - bar.Width());
        else if (control.pos == Before)
            limits.top = std::max(limits.top, rect.top + control.margin);
        else
            limits.bottom = std::min(limits.bottom, rect.bottom - control.margin - bar.Height());
    }
    // The limits above hold the bar's left (or top) side; the cursor keeps its distance from it.
    if (horizontal)
        limits.Offset(pressPoint.x() - bar.left, 0);
    else
        limits.Offset(0, pressPoint.y() - bar.top);
    return limits;
}

// The new positions derive from m_snapshot and not from the current ones, so repeated moves add up
// no error. A control before the bar at 10 to 100 with delta 20 becomes 10 to 120 when resized, 30
// to 120 when moved whole.
void SplitterBar::DragTo(const QPoint& point)
{
    const bool horizontal = m_mode == MovesHorizontally;
    const int delta = horizontal ? point.x() - m_dragPoint.x() : point.y() - m_dragPoint.y();
    DlgResizer resizer(m_dialog);
    DlgRect bar = m_snapshot->GetRect(m_barId);
    horizontal ? bar.Offset(delta, 0) : bar.Offset(0, delta);
    resizer.SetRect(m_barId, bar);
    for (const Control& control : m_controls) {
        DlgRect rect = m_snapshot->GetRect(control.id);
        // References to the sides touching and facing away from the bar let the same lines serve
        // both directions.
        int& nearSide = horizontal ? (control.pos == Before ? rect.right : rect.left)
                                   : (control.pos == Before ? rect.bottom : rect.top);
        int& farSide = horizontal ? (control.pos == Before ? rect.left : rect.right)
                                  : (control.pos == Before ? rect.top : rect.bottom);
        nearSide += delta;
        if (control.mode == MoveWhole)
            farSide += delta;
        resizer.SetRect(control.id, rect);
    }
    resizer.MoveAll(true);
}

void SplitterBar::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || !m_dialog)
        return;
    // Set before the limits are known, so that a press without room to move still gets its
    // callback on release.
    m_pressed = true;
    m_limits = StartDrag(ToDialog(event->position().toPoint()));
    // mouseMoveEvent clamps to these limits, and std::clamp needs a lower bound that is not above
    // the upper.
    if (m_limits.IsEmpty())
        return;
    m_dragging = true;
    grabMouse();
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging && QWidget::mouseGrabber() != this)
        StopDragging();  // another widget took the mouse
    if (!m_dragging) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // The cursor is not clipped: the point is held inside the limits instead.
    const QPoint point = ToDialog(event->position().toPoint());
    DragTo(QPoint(std::clamp(point.x(), m_limits.left, m_limits.right),
                  std::clamp(point.y(), m_limits.top, m_limits.bottom)));
}

void SplitterBar::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        StopDragging();
}

bool SplitterBar::event(QEvent* event)
{
    // The bar went away, or its window lost the mouse to another, in the middle of a drag.
    if (event->type() == QEvent::Hide || event->type() == QEvent::WindowDeactivate)
        StopDragging();
    return QWidget::event(event);
}

void SplitterBar::StopDragging()
{
    // Release, hiding and deactivation can follow one another for the same press; the first clears
    // m_pressed and the others end here.
    if (!m_pressed)
        return;
    m_pressed = false;
    if (m_dragging) {
        m_dragging = false;
        if (QWidget::mouseGrabber() == this)
            releaseMouse();
    }
    if (m_moved) {
        // A copy, so that a callback which calls Init and replaces m_moved does not destroy the
        // function while it runs.
        const boost::function<void(int)> moved = m_moved;
        HandlerGuard::Run([&] { moved(m_barId); });
    }
}

// Acts as a drag from the bar's own corner. The limits StartDrag returns are dropped and the moved
// callback is not called.
void SplitterBar::Shift(int delta)
{
    if (!m_dialog)
        return;
    const QPoint corner = ToDialog(QPoint(0, 0));
    StartDrag(corner);
    DragTo(m_mode == MovesHorizontally ? corner + QPoint(delta, 0) : corner + QPoint(0, delta));
}

void SplitterBar::FillGapWithBar()
{
    if (!m_dialog)
        return;
    DlgResizer resizer(m_dialog);
    DlgRect before;
    DlgRect after;
    for (const Control& control : m_controls) {
        DlgRect& group = control.pos == Before ? before : after;
        group = group.United(resizer.GetRect(control.id));
    }
    // With an empty group there is no gap to fill, and the bar stays where it is.
    if (before.IsEmpty() || after.IsEmpty())
        return;
    // A left group ending at 100 and a right one starting at 106 give a bar 6 wide, as tall as
    // both groups together.
    if (m_mode == MovesHorizontally)
        resizer.SetRect(m_barId, {before.right, std::min(before.top, after.top), after.left,
                                  std::max(before.bottom, after.bottom)});
    else
        resizer.SetRect(m_barId, {std::min(before.left, after.left), before.bottom,
                                  std::max(before.right, after.right), after.top});
    resizer.MoveAll(false);
}
