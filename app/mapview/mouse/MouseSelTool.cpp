/*
 * Draws the selection box straight into the shared hover record, in geographic corners, so it
 * keeps its place when the map moves. A press outside a complete box sets the first corner, and
 * drags then set the second. Release clears only the tool's own flags, so the box outlives the
 * drag.
 */
#include "app/mapview/mouse/MouseSelTool.h"

#include "app/mapview/mouse/HoverRecord.h"

MouseSelTool::MouseSelTool(const MouseState& state, const CoordTransformI& transform,
                           HoverRecord& hover)
    : m_state(state), m_transform(transform), m_hover(hover)
{}

bool MouseSelTool::IsActive() const
{
    return m_state.tool == MouseToolId::SELECT_1 || m_state.tool == MouseToolId::SELECT_2;
}

MouseSelTool::BoxHit MouseSelTool::HitTest(const PixelPoint& pixel) const
{
    DoubleBox box;
    if (!m_hover.selection->GetOrderedBox(box))
        return NO_BOX;
    const GeoPoint point = m_transform.PixelToGeo(pixel);
    // The ordered box holds the low x, low y, high x and high y, whichever way it was drawn.
    const bool inside = box[0] <= point.first && point.first <= box[2] && box[1] <= point.second &&
                        point.second <= box[3];
    return inside ? INSIDE : OUTSIDE;
}

bool MouseSelTool::Press()
{
    if (!IsActive())
        return false;
    m_pressed = true;
    if (HitTest(m_state.current) == INSIDE)
        return true;
    SelectionBox& box = *m_hover.selection;
    const GeoPoint point = m_transform.PixelToGeo(m_state.current);
    box.firstX = point.first;
    box.firstY = point.second;
    // Only the first corner counts from here; Drag sets 1 with the second, so a click without a
    // drag leaves the box incomplete.
    box.corners = 0;
    m_restarted = true;
    return true;
}

void MouseSelTool::Release()
{
    m_pressed = m_restarted = m_dragged = false;
}

void MouseSelTool::Drag()
{
    SelectionBox& box = *m_hover.selection;
    const GeoPoint point = m_transform.PixelToGeo(m_state.current);
    // A negative count means that no first corner is set, so this drag sets it and the next one
    // the second.
    if (box.corners < 0) {
        box.firstX = point.first;
        box.firstY = point.second;
        box.corners = 0;
    } else {
        box.secondX = point.first;
        box.secondY = point.second;
        box.corners = 1;
    }
    m_dragged = true;
}

bool MouseSelTool::ChooseCursor(MouseCursor& cursor) const
{
    if (!IsActive())
        return false;
    cursor = HitTest(m_state.current) == INSIDE ? MouseCursor::SIZE_ALL : MouseCursor::SELECT;
    return true;
}
