/*
 * Picks the selected rows that lose points and words the question asked beforehand. PartsToDelete
 * narrows the selection, and its result is what Question takes as parts. Both only read the tree
 * through the holder; the deletion itself happens elsewhere.
 */
#include "app/shell/tracklist/TrackDeletion.h"

#include <algorithm>

#include "app/document/model/TrackI.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "core/Locale.h"
#include "trackbase/TrackTreeAlg.h"

namespace TrackDeletion {

std::vector<int> PartsToDelete(const TrackTreeHolder& holder, const std::vector<int>& selected)
{
    const TrackTreeReaderI& reader = *holder.GetReader();
    const TrackTreeAlg alg(&reader);
    std::vector<int> parts;
    for (int id : selected) {
        if (reader.IsFile(id))
            continue;
        const int file = alg.GetFileId(id);
        // The order of the selection is kept, so the caller's caption must belong to the first
        // part returned, not to the first row selected.
        if (std::find(selected.begin(), selected.end(), file) == selected.end())
            parts.push_back(id);
    }
    return parts;
}

std::wstring Question(const TrackTreeHolder& holder, const std::vector<int>& parts,
                      const std::wstring& captionOfFirst)
{
    // A folder and one of its segments both selected count the segment's points once.
    std::vector<int> segments;
    TrackTreeAlg(holder.GetReader().get()).GetSubsegmentIds(parts, segments);
    int points = 0;
    for (int id : segments) {
        // An id without a track adds no points.
        if (const boost::shared_ptr<TrackI> track = holder.GetTrack(id))
            points += track->GetPointCount();
    }
    const std::wstring count =
        Locale::GetIntString(points) + (points == 1 ? L" point" : L" points");
    // An empty list takes this branch too, so front() below has an element.
    if (parts.size() != 1)
        return L"Delete " + count + L" of " + Locale::GetIntString(static_cast<int>(parts.size())) +
               L" folders and segments?";
    const bool folder = holder.GetReader()->IsFolder(parts.front());
    return L"Delete " + count + L" of " + (folder ? L"folder " : L"segment ") + captionOfFirst +
           L"?";
}

}  // namespace TrackDeletion
