/*
 * Pans the map by keeping the geographic point under the press and having the transform place it
 * under the cursor at each drag.
 */
#include "app/mapview/mouse/MousePawTool.h"

#include "app/mapview/mouse/HoverRecord.h"

MousePawTool::MousePawTool(const MouseState& state, CoordTransformI& transform,
                           const HoverRecord& hover)
    : m_state(state), m_transform(transform), m_hover(hover)
{}

bool MousePawTool::Press()
{
    m_grabbed = m_transform.PixelToGeo(m_state.current);
    m_dragging = true;
    return true;
}

void MousePawTool::Drag()
{
    // The grabbed point stays the same for the whole drag, so errors of single moves don't add up.
    m_transform.PlacePointAtPixel(m_state.current, m_grabbed);
}

bool MousePawTool::ChooseCursor(MouseCursor& cursor) const
{
    if (m_dragging)
        cursor = MouseCursor::GRAB;
    else
        cursor = m_hover.state != HoverRecord::NONE ? MouseCursor::ARROW : MouseCursor::HAND;
    return true;
}
