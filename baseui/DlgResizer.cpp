/*
 * Collects rectangle changes for a dialog's controls in a map and writes them to the widgets in
 * one pass. The first use of an id goes through Request, which snapshots the control; from then on
 * getters and setters work on the stored target, so a later calculation sees the results of
 * earlier ones while the screen is unchanged. MoveAll compares each target with the last applied
 * rectangle and moves what differs. Rectangles are kept in dialog coordinates, whatever the
 * control's parent, and converted when applied.
 */
#include "baseui/DlgResizer.h"

#include <QWidget>

#include "baseui/WidgetIds.h"

namespace {

// Returns a reference into the rectangle, so one switch serves reading, setting and shifting a
// side.
int& SideOf(DlgRect& rect, DlgResizer::Side side)
{
    switch (side) {
        case DlgResizer::Top:
            return rect.top;
        case DlgResizer::Bottom:
            return rect.bottom;
        case DlgResizer::Right:
            return rect.right;
        case DlgResizer::Left:
        default:
            return rect.left;
    }
}

// Centre of [first, last) minus half the length, as integer division truncating towards 0.
int CentredStart(int refFirst, int refLast, int length)
{
    // Reference 10 to 31 and length 6 give 41 / 2 - 3 = 17, so the control spans 17 to 23.
    return (refFirst + refLast) / 2 - length / 2;
}

}  // namespace

DlgResizer::Side DlgResizer::CornerSideH(Corner corner)
{
    return corner == TopLeft || corner == BottomLeft ? Left : Right;
}

DlgResizer::Side DlgResizer::CornerSideV(Corner corner)
{
    return corner == TopLeft || corner == TopRight ? Top : Bottom;
}

DlgResizer::DlgResizer(QWidget* dialog) : m_dialog(dialog) {}

QWidget* DlgResizer::GetWnd(int id) const
{
    return WidgetIds::FindControl(m_dialog, id);
}

bool DlgResizer::Request(int id)
{
    // A known id keeps its stored rectangles; moving the widget by other means is not noticed
    // afterwards.
    if (m_entries.count(id))
        return true;
    QWidget* control = GetWnd(id);
    if (!control)
        return false;
    // mapTo covers controls nested in inner widgets, whose own geometry is relative to their
    // parent.
    DlgRect rect;
    if (control == m_dialog)
        rect = GetClientRect();
    else
        rect = DlgRect::FromQRect(QRect(control->mapTo(m_dialog, QPoint(0, 0)), control->size()));
    // Both start equal, so a control that is only read is not moved by MoveAll.
    m_entries[id] = {rect, rect};
    return true;
}

DlgRect* DlgResizer::Target(int id)
{
    // The pointer stays good while other ids are added, as std::map does not move its elements.
    return Request(id) ? &m_entries[id].target : nullptr;
}

DlgRect DlgResizer::GetRect(int id)
{
    const DlgRect* target = Target(id);
    return target ? *target : DlgRect();
}

int DlgResizer::GetSide(int id, Side side)
{
    DlgRect rect = GetRect(id);
    return SideOf(rect, side);
}

QPoint DlgResizer::GetCorner(int id, Corner corner)
{
    return QPoint(GetSide(id, CornerSideH(corner)), GetSide(id, CornerSideV(corner)));
}

bool DlgResizer::SetSide(int id, Side side, int value)
{
    DlgRect* target = Target(id);
    if (target)
        SideOf(*target, side) = value;
    return target != nullptr;
}

bool DlgResizer::SetRect(int id, const DlgRect& rect)
{
    DlgRect* target = Target(id);
    if (target)
        *target = rect;
    return target != nullptr;
}

bool DlgResizer::SetVertical(int id, int top, int bottom)
{
    return SetSide(id, Top, top) && SetSide(id, Bottom, bottom);
}

bool DlgResizer::SetHorizontal(int id, int left, int right)
{
    return SetSide(id, Left, left) && SetSide(id, Right, right);
}

bool DlgResizer::SetVertical(int id, int refId)
{
    // Checked first, so a missing reference leaves the control's target as it was.
    if (!Request(refId))
        return false;
    const DlgRect ref = GetRect(refId);
    return SetVertical(id, ref.top, ref.bottom);
}

bool DlgResizer::SetHorizontal(int id, int refId)
{
    if (!Request(refId))
        return false;
    const DlgRect ref = GetRect(refId);
    return SetHorizontal(id, ref.left, ref.right);
}

bool DlgResizer::MakeTheSame(int id, int refId)
{
    return Request(refId) && SetRect(id, GetRect(refId));
}

bool DlgResizer::Inscribe(int id, int refId, int margin)
{
    if (!Request(refId))
        return false;
    const DlgRect ref = GetRect(refId);
    // A margin of 5 turns 0..100 into 5..95; one above half the size gives an empty rectangle with
    // crossed sides.
    return SetRect(id,
                   {ref.left + margin, ref.top + margin, ref.right - margin, ref.bottom - margin});
}

bool DlgResizer::AlignVertical(int id, int refId)
{
    if (!Request(refId) || !Request(id))
        return false;
    const DlgRect ref = GetRect(refId);
    const int height = GetRect(id).Height();
    const int top = CentredStart(ref.top, ref.bottom, height);
    return SetVertical(id, top, top + height);
}

bool DlgResizer::AlignHorizontal(int id, int refId)
{
    if (!Request(refId) || !Request(id))
        return false;
    const DlgRect ref = GetRect(refId);
    const int width = GetRect(id).Width();
    const int left = CentredStart(ref.left, ref.right, width);
    return SetHorizontal(id, left, left + width);
}

bool DlgResizer::MoveTo(int id, Side side, int value)
{
    DlgRect* target = Target(id);
    if (!target)
        return false;
    // With a span of 20 to 60, moving Right to 100 gives a delta of 40 and a span of 60 to 100.
    const int delta = value - SideOf(*target, side);
    if (side == Left || side == Right)
        target->Offset(delta, 0);
    else
        target->Offset(0, delta);
    return true;
}

bool DlgResizer::MoveTo(int id, Corner corner, QPoint point)
{
    return MoveTo(id, CornerSideH(corner), point.x()) && MoveTo(id, CornerSideV(corner), point.y());
}

bool DlgResizer::ShiftSide(int id, Side side, int delta)
{
    DlgRect* target = Target(id);
    if (target)
        SideOf(*target, side) += delta;
    return target != nullptr;
}

bool DlgResizer::MoveH(int id, int dx)
{
    DlgRect* target = Target(id);
    if (target)
        target->Offset(dx, 0);
    return target != nullptr;
}

bool DlgResizer::MoveV(int id, int dy)
{
    DlgRect* target = Target(id);
    if (target)
        target->Offset(0, dy);
    return target != nullptr;
}

void DlgResizer::Apply(int id, Entry& entry, bool raise)
{
    QWidget* control = id == 0 ? nullptr : GetWnd(id);
    if (!control)
        return;
    if (entry.current != entry.target) {
        QWidget* parent = control->parentWidget();
        const QPoint topLeft(entry.target.left, entry.target.top);
        // setGeometry takes coordinates of the direct parent, so a nested control needs its target
        // converted.
        const QPoint place = parent == m_dialog ? topLeft : parent->mapFrom(m_dialog, topLeft);
        control->setGeometry(QRect(place, QSize(entry.target.Width(), entry.target.Height())));
        // Lets a second MoveAll skip the move unless the target changes again.
        entry.current = entry.target;
    }
    if (raise)
        control->raise();
}

void DlgResizer::MoveAll(bool redraw)
{
    if (m_entries.empty())
        return;
    const bool updates = m_dialog->updatesEnabled();
    m_dialog->setUpdatesEnabled(false);
    for (auto& [id, entry] : m_entries)
        Apply(id, entry, !redraw);
    // Puts back the earlier state rather than true, so a caller that had switched updates off
    // keeps them off.
    m_dialog->setUpdatesEnabled(updates);
}

DlgRect DlgResizer::GetClientRect() const
{
    return {0, 0, m_dialog->width(), m_dialog->height()};
}
