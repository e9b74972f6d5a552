#pragma once

struct HoverRecord;
class TrackPickRecord;
class TracksStateHolderImpl;

// What the overlays draw for the hover a frame found.
enum class HoverLabel
{
    NONE,
    POINT,    // the point label of the hovered point of a selected track
    SEGMENT,  // the edit tool's insertion mark on a selected track's segment
    TRACK     // the names of the hovered plain track
};

// The mouse tool in use, as far as the hover decision cares.
struct HoverTool
{
    bool edit = false;        // the point edit tool is active
    bool holdsPoint = false;  // and drags a point
};

// After a frame's tracks are drawn: what the mouse is over, from the pick record's best over
// all tracks. A point of a selected track wins; then, under the edit tool, a selected track's
// segment; otherwise a plain track's point, or a segment, makes its track the hovered one, and
// while that lasts it is the highlighted track (drawn last, in its own style). Every other
// outcome clears the highlighted track. A frame that finds nothing leaves the record as it was
// (the hover timing clears it while the mouse moves), so the label of a resting mouse stays
// drawn frame after frame; a dragged point clears it.
HoverLabel DecideHover(const TrackPickRecord& pick, HoverRecord& hover,
                       TracksStateHolderImpl& state, const HoverTool& tool = HoverTool());
