#pragma once

#include "app/mapview/mouse/MouseTool.h"

struct HoverRecord;

// Drags a rectangle of two geographic corners, kept in the hover record's selection box. A
// press inside a complete box keeps it; elsewhere it starts a new box at the press.
class MouseSelTool : public MouseTool
{
public:
    MouseSelTool(const MouseState& state, const CoordTransformI& transform, HoverRecord& hover);

    enum BoxHit
    {
        NO_BOX = 0,  // no complete box
        OUTSIDE = 1,
        INSIDE = 2  // edges included
    };
    BoxHit HitTest(const PixelPoint& pixel) const;

    bool Press() override;
    void Release() override;
    void Drag() override;
    bool HasTarget() const override { return m_pressed || m_restarted || m_dragged; }
    // The size-all cursor inside the box, else the selection cross.
    bool ChooseCursor(MouseCursor& cursor) const override;

private:
    bool IsActive() const;

    const MouseState& m_state;
    const CoordTransformI& m_transform;
    HoverRecord& m_hover;
    bool m_pressed = false;
    bool m_restarted = false;
    bool m_dragged = false;
};
