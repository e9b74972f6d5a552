#pragma once

#include <string>
#include <vector>

class RestructureUiI;
class DocumentFilesI;

// The tree edits that the Track commands and the panes' menus share. Each takes what it needs
// from the program's document and tracks state, marks the files it changes and raises the
// event of its change. GUI thread only.
namespace TrackTreeEdits {

// Cuts the point's segment after the point; the new segment, right after it, takes its name.
// Nothing but a status note (StatusNote.h) saying why at a segment's first or last point.
void SplitSegmentAtPoint(int track, int index);
// Joins the point's segment with the one before (at its first valid point) or after (at its
// last); the current point stays the same physical point. Nothing but a status note saying
// why inside a segment, or where no segment lies on that side in the file.
void JoinAdjacentSegment(int track, int index);
// Joins the segments among and below the ids into the first, when they follow each other in
// one file; else says so and changes nothing.
bool JoinSelectedSegments(const std::vector<int>& ids, RestructureUiI& ui);
void RemoveTracksFromTree(const std::vector<int>& ids);
// A file is renamed on disk; other nodes take the name as the user's. False when nothing
// changed.
bool RenameTreeNode(int id, const std::wstring& name, DocumentFilesI& files);

}  // namespace TrackTreeEdits
