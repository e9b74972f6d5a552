// The tree edits of the holder: adding, splitting, joining and replacing nodes.
#include <boost/make_shared.hpp>

#include "app/document/model/Track.h"
#include "app/document/model/TrackX.h"
#include "app/document/tree/TrackTreeHolder.h"

// The gate of the add methods and ReplaceContent: an id above 0 shuts out the root, and the node
// needs a file above it and a track object as well as the right type.
bool TrackTreeHolder::IsContainer(int id) const
{
    const TrackTreeElemI* elem = m_reader->GetElem(id);
    return id > 0 && elem && elem->GetType() != TrackTreeElemI::SEGMENT && GetFileId(id) > 0 &&
           GetTrack(id);
}

int TrackTreeHolder::ChildAfter(int parentId, int id) const
{
    const std::vector<int> children = m_alg.GetChildIds(parentId);
    // Stops one short of the end, so the last child gives -1, and so does an id that is no child
    // at all. With children 4, 7 and 9, id 7 gives 9 and id 9 gives -1, which as a position means
    // append.
    for (size_t i = 0; i + 1 < children.size(); ++i) {
        if (children[i] == id)
            return children[i + 1];
    }
    return -1;
}

int TrackTreeHolder::AddFolder(int parentId, const TrackInfo::Folder& folder, int position)
{
    if (!IsContainer(parentId))
        return -1;
    const int file = GetFileId(parentId);
    const int id = m_creator->AddFolder(folder, parentId, position);
    if (id <= 0)
        return -1;
    return Adopt(file, boost::make_shared<TrackX>(id, file));
}

int TrackTreeHolder::AddSegment(int parentId, const TrackInfo::Segment& segment,
                                const TrackData& points, int position)
{
    if (!IsContainer(parentId))
        return -1;
    const int file = GetFileId(parentId);
    const int id = m_creator->AddSegment(segment, parentId, position);
    if (id <= 0)
        return -1;
    // The new segment owns its copy of the points, so later changes to the argument do not reach
    // the document.
    return Adopt(file, boost::make_shared<Track>(boost::make_shared<TrackData>(points), id, file));
}

int TrackTreeHolder::AddSegmentInPlaceOf(int parentId, const TrackInfo::Segment& segment,
                                         int source, int position)
{
    const auto track = boost::dynamic_pointer_cast<Track>(GetTrack(source));
    if (!IsContainer(parentId) || !track || !m_reader->IsSegment(source))
        return -1;
    const int file = GetFileId(parentId);
    const int id = m_creator->AddSegment(segment, parentId, position);
    if (id <= 0)
        return -1;
    return Adopt(file, boost::make_shared<Track>(track->GetParts(), id, file));
}

// The object is kept before the relink, because outside a batch the relink runs at once and the
// new node must have its track object by then.
int TrackTreeHolder::Adopt(int file, const boost::shared_ptr<TrackI>& track)
{
    const int id = track->GetId();
    m_tracks[id] = track;
    MarkModified(file);
    RelinkSoon(file);
    return id;
}

// With 10 points and index 3, the segment keeps points 0 to 3 and the new one gets 4 to 9. The
// tests come before the first change, so their 0 leaves the document as it was.
int TrackTreeHolder::SplitSegment(int id, int index)
{
    const int parent = m_alg.GetParent(id);
    const boost::shared_ptr<TrackI> track = GetTrack(id);
    if (!m_reader->IsSegment(id) || parent < 1 || !track)
        return 0;
    std::vector<TrackPoint>& points = track->GetTrackData().points;
    if (index < 0 || static_cast<size_t>(index) >= points.size())
        return 0;
    const int file = GetFileId(id);
    auto tail = boost::make_shared<TrackData>();
    tail->paramsValidity = track->GetTrackData().paramsValidity;
    // The tail is copied out before the resize drops those points.
    tail->points.assign(points.begin() + index + 1, points.end());
    points.resize(index + 1);
    // Before the next child, not the next segment, which may lie in another folder.
    const int added = m_creator->AddSegment(TrackInfo::Segment(), parent, ChildAfter(parent, id));
    const auto second = boost::make_shared<Track>(tail, added, file, Track::DEFER_CALCULATION);
    m_tracks[added] = second;
    MarkModified(file);
    // Only the two halves changed: the other segments keep their values.
    track->Update(true);
    second->Update(true);
    // Follows both updates, since the composites build on the segments, and runs at once even
    // inside a batch.
    RelinkNode(file, false);
    return added;
}

bool TrackTreeHolder::AppendNextSegment(int a, int b, std::vector<int>* removed)
{
    if (b < 0 || m_alg.GetAdjacentSegment(a, 1) != b)
        return false;
    const boost::shared_ptr<TrackI> first = GetTrack(a);
    const boost::shared_ptr<TrackI> second = GetTrack(b);
    if (!first || !second)
        return false;
    const int file = GetFileId(a);
    std::vector<TrackPoint>& points = first->GetTrackData().points;
    const std::vector<TrackPoint>& appended = second->GetTrackData().points;
    points.insert(points.end(), appended.begin(), appended.end());
    std::vector<int> gone;
    // Read while b is still in the tree; the climb below starts here.
    int parent = m_alg.GetParent(b);
    RemoveSubtree(b, true, gone);
    // Climbs as long as the removal leaves a folder empty, and stops at the file, which stays even
    // without children. If b was the only child of a folder that was itself an only child, both
    // folders go.
    while (parent != file && m_reader->IsFolder(parent) && m_alg.GetChildIds(parent).empty()) {
        const int above = m_alg.GetParent(parent);
        RemoveSubtree(parent, true, gone);
        parent = above;
    }
    if (removed)
        removed->insert(removed->end(), gone.begin(), gone.end());
    MarkModified(file);
    first->Update(true);
    RelinkNode(file, false);
    return true;
}

bool TrackTreeHolder::ReplaceContent(int id, const TrackTreeReaderI& source,
                                     const TrackDataSetI& data, const PreparedFile* prepared)
{
    const TrackTreeElemI* content = source.GetElem(1);
    // Both sides are tested before anything is removed, so a refusal costs no content.
    if (!IsContainer(id) || !content || content->GetType() != TrackTreeElemI::FILE)
        return false;
    const int file = GetFileId(id);
    std::vector<int> removed;
    // With self false the node keeps its id and its place; only what lies below it goes.
    RemoveSubtree(id, false, removed);
    std::vector<int> children;
    content->GetChildIds(children);
    std::vector<int> added;
    std::vector<int> pending;
    const MergeSource from{source, data, prepared};
    for (int child : children)
        CopyElement(from, child, id, file, added, pending);
    MarkModified(file);
    // Segments that adopted prepared values are not in pending; the others must have theirs before
    // the relink.
    for (int segment : pending)
        m_tracks[segment]->Update(true);
    RelinkNode(id, false);
    // Relinking a folder alone does not give its members their starts within the file, so the
    // whole file follows.
    if (id != file)
        RelinkNode(file, false);
    return true;
}
