#pragma once

#include "app/mapview/mouse/MouseTool.h"

struct HoverRecord;

// Drags the map: the geographic point under the press stays under the cursor. It takes every
// press that the other tools leave, whichever tool is chosen.
class MousePawTool : public MouseTool
{
public:
    MousePawTool(const MouseState& state, CoordTransformI& transform, const HoverRecord& hover);

    bool Press() override;
    void Release() override { m_dragging = false; }
    void Drag() override;
    bool HasTarget() const override { return m_dragging; }
    // The closed hand while dragging; otherwise the arrow over a hovered point or track, else
    // the open hand.
    bool ChooseCursor(MouseCursor& cursor) const override;

private:
    const MouseState& m_state;
    CoordTransformI& m_transform;
    const HoverRecord& m_hover;
    GeoPoint m_grabbed{0, 0};
    bool m_dragging = false;
};
