/*
 * Changes the structure of the track tree: splits, joins, removes and renames nodes. An address
 * given on a file or folder is first resolved to its leaf segment, where the cut or join is made.
 * Structural edits then report the added, removed and changed ids in one event, after the tree and
 * the names are final, so listeners read the finished state. Whatever is needed from the old tree,
 * such as ancestors or an address in the file, must be read before the edit.
 */
#include "app/document/treecommands/TrackTreeEdits.h"

#include <algorithm>

#include "app/document/bus/GEventManagerImpl.h"
#include "app/document/bus/StatusNote.h"
#include "app/document/tree/TrackNaming.h"
#include "app/document/tree/TrackTreeEventDataImpl.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "app/document/treecommands/DocumentFilesI.h"
#include "app/document/treecommands/RestructureUiI.h"
#include "app/document/treecommands/TreeCommandResources.h"
#include "baseui/AppMessageBox.h"
#include "commonui/Translator.h"
#include "trackbase/TrackTreeAlg.h"

namespace TrackTreeEdits {

namespace {

TrackTreeHolder& Holder()
{
    return TrackTreeHolder::Instance();
}

TrackTreeAlg Alg()
{
    return TrackTreeAlg(Holder().GetReader().get());
}

// The three lists go into one record, so listeners get a single event for the whole edit and never
// see half of it.
void Announce(const std::vector<int>& added, const std::vector<int>& removed,
              const std::vector<int>& changed)
{
    const auto record = CreateTreeChange();
    GetTreeChangeRecorder(record)->AddAddedIds(added);
    GetTreeChangeRecorder(record)->AddRemovedIds(removed);
    GetTreeChangeRecorder(record)->AddChangedIds(changed);
    GEventManagerImpl::Instance().NotifyData(PublishTreeChange(record));
}

// The segments to join for a point at index of segment: (a, b), or (-1, -1).
std::pair<int, int> JoinPair(int segment, int index)
{
    const boost::shared_ptr<TrackI> track = Holder().GetTrack(segment);
    if (!track)
        return {-1, -1};
    const TrackPtNavI& nav = track->GetNav();
    // The very first point counts as well as the first valid one. If points 0 to 2 are filtered
    // out, index 0 or 3 joins backwards, but 1 gives (-1, -1). The start is tested before the end,
    // so a segment of one point joins with the one before it.
    if (index == 0 || index == nav.GetFirstValid())
        return {Alg().GetAdjacentSegment(segment, -1), segment};
    if (index == track->GetPointCount() - 1 || index == nav.GetLastValid())
        return {segment, Alg().GetAdjacentSegment(segment, 1)};
    return {-1, -1};
}

// Why the pair of JoinPair joins nothing.
const wchar_t* JoinRefusal(const std::pair<int, int>& pair)
{
    // Both ids are negative when the point is at neither end. Otherwise one side is the segment
    // itself, and the side that is not positive tells which neighbour is absent.
    if (pair.first < 0 && pair.second < 0)
        return L"Nothing to join: the current point lies inside its segment (joins are made at a "
               L"segment's first or last point).";
    return pair.first <= 0 ? L"Nothing to join: no segment comes before this one in its file."
                           : L"Nothing to join: no segment follows this one in its file.";
}

}  // namespace

void SplitSegmentAtPoint(int track, int index)
{
    const TrackTreeHolder::PointAddress leaf = Holder().ResolveToLeaf(track, index);
    const boost::shared_ptr<TrackI> segment = Holder().GetTrack(leaf.first);
    if (!segment)
        return;
    // A cut needs points on both sides: in a segment of 10 points, indexes 1 to 8 can be cut.
    if (leaf.second <= 0 || leaf.second >= segment->GetPointCount() - 1) {
        StatusNote::Show(leaf.second <= 0
                             ? L"Nothing to break: the current point is the first of its segment."
                             : L"Nothing to break: the current point is the last of its segment.");
        return;
    }
    const int added = Holder().SplitSegment(leaf.first, leaf.second);
    if (added <= 0)
        return;
    // The name is copied before the event, so a view that reads the new segment on hearing of it
    // finds the name in place.
    TrackNaming::CopyNodeName(leaf.first, added);
    Announce({added}, {}, {leaf.first});
}

void JoinAdjacentSegment(int track, int index)
{
    const TrackTreeReaderI& reader = *Holder().GetReader();
    const TrackTreeHolder::PointAddress leaf = Holder().ResolveToLeaf(track, index);
    if (leaf.first < 0)
        return;
    // Remembers which level the caller's address was on: 2 for the segment itself, 1 for the file,
    // 0 for a folder between them. The current point is put back on the same level after the join.
    const int kind = track == leaf.first ? 2 : reader.IsFile(track) ? 1 : 0;
    // The index within the file is the same before and after the join, while the index within the
    // segment is not. If a file has segments of 100 and 50 points, point 0 of the second is point
    // 100 of the file, and after the join it is point 100 of the first segment.
    const TrackTreeHolder::PointAddress inFile = Holder().ResolveToFile(track, index);
    const std::pair<int, int> pair = JoinPair(leaf.first, leaf.second);
    if (pair.first <= 0 || pair.second <= 0) {
        StatusNote::Show(JoinRefusal(pair));
        return;
    }
    // Named first, written only once the join is done: a refused join changes nothing.
    const TrackInfo::Node name = TrackNaming::JoinedSegmentName(pair.first, pair.second);
    std::vector<int> removed;
    if (!Holder().AppendNextSegment(pair.first, pair.second, &removed))
        return;
    TrackNaming::SetNodeName(pair.first, name.name, name.flag);
    std::sort(removed.begin(), removed.end());
    Announce({}, removed, {pair.first});
    TrackTreeHolder::PointAddress now = inFile;
    if (kind != 1) {
        // The address is resolved anew from the file, since the joined segment's old id no longer
        // serves.
        now = Holder().ResolveToLeaf(inFile.first, inFile.second);
        if (kind == 0)
            now = Holder().ResolveToParent(inFile.first, inFile.second);
    }
    TracksStateHolderImpl& state = TracksStateHolderImpl::Instance();
    state.SetActiveTrack(now.first);
    state.SetCurrentPoint(now.first, now.second);
}

bool JoinSelectedSegments(const std::vector<int>& ids, RestructureUiI& ui)
{
    const TrackTreeAlg alg = Alg();
    std::vector<int> selected;
    alg.GetSubsegmentIds(ids, selected);
    if (selected.empty())
        return false;
    std::vector<int> fileSegments;
    // Only the file of the first selected segment is searched. Segments selected in another file
    // never enter the run, so the count below comes out short and the join is refused.
    alg.GetSubsegmentIds(alg.GetFileId(selected.front()), fileSegments);
    auto first = std::find_if(fileSegments.begin(), fileSegments.end(), [&](int id) {
        // The binary searches rely on selected being in ascending order; fileSegments is walked in
        // the order the file gives.
        return std::binary_search(selected.begin(), selected.end(), id);
    });
    auto end = first;
    while (end != fileSegments.end() && std::binary_search(selected.begin(), selected.end(), *end))
        ++end;
    // The run must hold the whole selection. In a file with segments 11, 12, 13 and 14, selecting
    // 11, 12 and 14 gives a run of two against three selected, and nothing is joined.
    if (static_cast<size_t>(end - first) != selected.size()) {
        ui.ShowMessage(Translator::LoadStr(TreeCommandStringId::NOT_CONSECUTIVE),
                       AppMessageBox::Ok);
        return false;
    }
    const int target = *first;
    std::vector<int> joined;
    bool refused = false;
    // Each segment is appended to the same target in file order, so the points keep their
    // sequence. The loop stops at the first refusal, and the joins made before it stay.
    for (auto it = first + 1; it != end && !refused; ++it)
        refused = !Holder().AppendNextSegment(target, *it, &joined);
    std::sort(joined.begin(), joined.end());
    // Views must forget what was joined even when a later join is refused.
    Announce({}, joined, {target});
    if (refused)
        return false;
    TracksStateHolderImpl::Instance().SetActiveTrack(target);
    return true;
}

void RemoveTracksFromTree(const std::vector<int>& ids)
{
    std::vector<int> ancestors;
    // The ancestors are read while the nodes are still in the tree; afterwards the ids would no
    // longer lead to them.
    Alg().GetParentage(ids, ancestors);
    std::vector<int> removed;
    Holder().RemoveNodes(ids, removed);
    Announce({}, removed, ancestors);
}

bool RenameTreeNode(int id, const std::wstring& name, DocumentFilesI& files)
{
    const TrackTreeElemI* elem = Holder().GetReader()->GetElem(id);
    if (!elem)
        return false;
    if (elem->GetType() == TrackTreeElemI::FILE) {
        // The file is renamed first, and if that fails the node keeps its name and no event is
        // raised.
        if (!files.RenameFile(name, id))
            return false;
        TrackNaming::NameFromFile(id);
    } else {
        // An unchanged name returns early, so the file is not marked as modified for nothing.
        if (Holder().GetReader()->GetNode(id).name == name)
            return false;
        TrackNaming::SetNodeName(id, name, false);
        Holder().MarkFileModified(id);
    }
    GEventManagerImpl::Instance().Notify(GEvent::ATTRS_CHANGED);
    return true;
}

}  // namespace TrackTreeEdits
