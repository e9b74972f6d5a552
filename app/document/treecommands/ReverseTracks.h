#pragma once

class TrackTreeHolder;
class TracksStateHolderImpl;

// Runs the selected files, folders and segments backwards: their points, the order of their
// children and their times, mirrored within each selected node's time span (points without
// a time keep none). Moved folders and segments get new ids; the selection and the current
// point follow them, the current point staying the same physical point.
void ReverseSelectedTracks();
void ReverseSelectedTracks(TrackTreeHolder& holder, TracksStateHolderImpl& state);
