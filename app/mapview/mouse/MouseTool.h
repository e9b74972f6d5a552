#pragma once

#include "app/mapview/view/CoordTransformI.h"

// The cursors of the map view's tools; the controller turns them into Qt cursors.
enum class MouseCursor
{
    ARROW,
    GRAB,          // the pan tool dragging
    HAND,          // the pan tool over nothing
    EDIT,          // the edit tool over nothing
    SELECT,        // the selection tool outside its box
    EDIT_POINT,    // the edit tool over or holding a point
    EDIT_SEGMENT,  // the edit tool over a segment
    SIZE_ALL       // the selection tool inside its box
};

// The command ids of the tools.
namespace MouseToolId {
constexpr int PAN = 33201;
constexpr int EDIT = 33202;
constexpr int SELECT_1 = 33203;
constexpr int SELECT_2 = 33204;
}  // namespace MouseToolId

// What the tools share: where the left button went down, the last drag position, the cursor
// now (client pixels, -1 before the first) and the command id of the active tool.
struct MouseState
{
    PixelPoint press{-1, -1};
    PixelPoint previous{-1, -1};
    PixelPoint current{-1, -1};
    int tool = MouseToolId::PAN;
};

// One tool of the map view. A tool that accepts a press holds a target until it is released;
// while it does, the left button's moves drag it. The base refuses and does nothing.
class MouseTool
{
public:
    virtual ~MouseTool() = default;
    // True when the tool takes the press at the state's current position.
    virtual bool Press() { return false; }
    virtual void Release() {}
    virtual void Drag() {}
    // Runs on a left button up; true when it did something (the click is then used up).
    virtual bool SecondAction() { return false; }
    virtual bool HasTarget() const { return false; }
    // True with the cursor the tool wants now.
    virtual bool ChooseCursor(MouseCursor& cursor) const { return false; }
};
