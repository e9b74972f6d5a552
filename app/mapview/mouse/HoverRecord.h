#pragma once

#include <memory>

#include "app/mapview/view/CoordTransformI.h"

// The rectangle the selection tool drags on the map, in geographic degrees. The corner
// counter says how far the drag got: -1 no corner, 0 the first corner, 1 both.
struct SelectionBox
{
    double firstX = 0.0;
    double firstY = 0.0;
    double secondX = 0.0;
    double secondY = 0.0;
    int corners = -1;

    // With both corners set: true, and box becomes min-x, min-y, max-x, max-y whichever
    // corner each came from. Otherwise false and box is left as it was.
    bool GetOrderedBox(DoubleBox& box) const;
};

// What the mouse is over on the map, as the last frame's hover decision found it.
struct HoverRecord
{
    enum State
    {
        NONE = 0,
        SELECTED_POINT = 1,    // a point of a selected track
        SELECTED_SEGMENT = 2,  // a segment of a selected track, under the edit tool
        PLAIN_TRACK = 3        // a point or segment of a track that is not selected
    };
    // Where the hover's timing is (HoverTiming).
    enum Mode
    {
        IDLE = 0,          // looked at since the mouse last moved: nothing until it moves again
        MOVING = 1,        // the mouse moves: nothing is hovered until it rests
        RESTED = 2,        // the mouse rests: the next frame collects over every track
        HOLDING_LABEL = 3  // a plain track's label is held
    };

    // Forgets the picked track and point; the mode and the selection box stay.
    void Clear();

    int track = -1;
    int index = -1;
    // The segment's second end, for the edit tool; index is its first.
    int secondIndex = -1;
    int x = 0;
    int y = 0;
    bool fromSelected = false;
    // The edit tool's segment: its two end pixels and where a point would be inserted.
    std::pair<double, double> segmentStart{0.0, 0.0};
    std::pair<double, double> segmentEnd{0.0, 0.0};
    std::pair<double, double> insertion{0.0, 0.0};
    State state = NONE;
    Mode mode = MOVING;
    std::unique_ptr<SelectionBox> selection = std::make_unique<SelectionBox>();
};
