#pragma once

class DocumentFilesI;

// The point commands of the map view and the point list, on the current point of the
// program's tracks state. Each marks only the file it changes. GUI thread only.
namespace TrackPointEdits {

// erase drops the point (GEvent::POINT_ERASED); otherwise a valid point is filtered out as
// removed by the user (POINT_EDITED) and a filtered one stays as it is. A neighbour becomes the
// current point.
void DeleteCurrentPoint(bool erase);
// The next or previous point (any point while filtered points are shown, else a valid one).
void SelectNextPoint();
void SelectPreviousPoint();
// Makes the point valid again; POINT_EDITED even when it was valid.
void RestoreCurrentPoint(int track, int index);
// The points from a to b of the current track become the selected points (RANGE_SELECTED).
void SelectPointRange(int a, int b);
// A new file "Selection" of the points between the two anchors, all valid, offered for saving;
// when the save is cancelled it stays as a new, unsaved file.
void CreateTrackFromPointSelection(DocumentFilesI& files);

// The commands that the map view's point menu and the point list's menu share.
enum class PointCommand
{
    Remove,      // filter the current point out
    Erase,       // drop the current point
    Restore,     // make the point valid again
    AddBreak,    // split its segment at the point
    RemoveBreak  // join its segment to the neighbour it ends next to
};
// Runs command on point index of track, which the menus' callers hold as the current point.
void RunPointCommand(PointCommand command, int track, int index);

}  // namespace TrackPointEdits
