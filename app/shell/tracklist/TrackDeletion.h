#pragma once

#include <string>
#include <vector>

class TrackTreeHolder;

// What Del and the context menu's Delete do to the rows of the track list: a file row closes
// the file (asking to save its changes first), a folder or segment row deletes its points from
// their file, after a question that says how many. GUI thread only.
namespace TrackDeletion {

// The selected folders and segments whose points a deletion would take: those whose file is
// not selected itself (that file closes whole).
std::vector<int> PartsToDelete(const TrackTreeHolder& holder, const std::vector<int>& selected);
// "Delete 5 points of segment #2?" for one part (its caption as the list shows it), "Delete
// 1,234 points of 3 folders and segments?" for more; the counts in the locale's integers.
std::wstring Question(const TrackTreeHolder& holder, const std::vector<int>& parts,
                      const std::wstring& captionOfFirst);

}  // namespace TrackDeletion
