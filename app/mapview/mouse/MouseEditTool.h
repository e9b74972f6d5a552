#pragma once

#include "app/mapview/mouse/MouseTool.h"

struct HoverRecord;

// Moves a point of a selected track by dragging it, or adds one to a segment by a click on it.
// Either edit marks the point's file modified and raises its event (8 moved, 9 inserted). Only
// while "Edit points" is the chosen tool.
class MouseEditTool : public MouseTool
{
public:
    MouseEditTool(const MouseState& state, const CoordTransformI& transform, HoverRecord& hover);

    // Takes a press on a hovered point (holds it and makes it current) or segment.
    bool Press() override;
    void Release() override { m_held = false; }
    // The held point goes where the cursor moved it since the press; only its longitude and
    // latitude change.
    void Drag() override;
    // A click on a hovered segment inserts a point there, which becomes the current point.
    bool SecondAction() override;
    bool HasTarget() const override { return m_held; }
    bool ChooseCursor(MouseCursor& cursor) const override;

    bool HoldsPoint() const { return m_held; }

private:
    bool IsActive() const { return m_state.tool == MouseToolId::EDIT; }

    const MouseState& m_state;
    const CoordTransformI& m_transform;
    HoverRecord& m_hover;
    bool m_held = false;
    int m_segment = -1;
    int m_index = -1;
    PixelPoint m_pixel{0, 0};
};
