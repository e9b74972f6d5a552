#pragma once

class CommandWork;
class TrackTreeHolder;
class TracksStateHolderImpl;

// Runs the selected files, folders and segments backwards: their points, the order of their
// children and their times, mirrored within each selected node's time span (points without
// a time keep none). Moved folders and segments get new ids; the selection and the current
// point follow them, the current point staying the same physical point.
//
// The points are turned on the work (on its worker for large tracks, where Esc drops the
// reverse with nothing changed); the tree follows at the tick after. False when nothing is
// selected or other work is busy.
bool ReverseSelectedTracks(CommandWork& work);
// The same on the program's work, done when it returns however large the tracks.
bool ReverseSelectedTracks();
bool ReverseSelectedTracks(TrackTreeHolder& holder, TracksStateHolderImpl& state,
                           CommandWork& work);
