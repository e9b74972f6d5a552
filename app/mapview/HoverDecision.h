#pragma once

struct HoverRecord;
class TrackPickRecord;
class TracksStateHolderImpl;

// After a frame's tracks are drawn: what the mouse is over, from the pick record's best over
// all tracks. A point of a selected track wins; otherwise a plain track's point, or a segment,
// makes its track the hovered one, and that track becomes the highlighted track (drawn last,
// in its own style). Every other outcome clears the highlighted track.
void DecideHover(const TrackPickRecord& pick, HoverRecord& hover, TracksStateHolderImpl& state);
