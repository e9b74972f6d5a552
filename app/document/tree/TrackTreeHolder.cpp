/*
 * Holds the open document: the tree of nodes, a track for each node, the attributes of each file
 * and the pools of extra point data. One id links a node in the tree with its entries in m_tracks
 * and m_files, so adding and removing must keep them in step. An edit changes the tree and the
 * tracks, marks the file modified and then relinks its composites, the TrackX tracks of files and
 * folders, from the bottom up. Inside a batch, edits that go through RelinkSoon leave that last
 * step to EndBatch.
 */
#include "app/document/tree/TrackTreeHolder.h"

#include <algorithm>

#include <boost/make_shared.hpp>

#include "app/document/model/Track.h"
#include "app/document/model/TrackX.h"
#include "core/Singleton.h"
#include "trackbase/PointExtras.h"

TrackTreeHolder& TrackTreeHolder::Instance()
{
    return Singleton<TrackTreeHolder>::Instance();
}

// Members are initialised in the order of their declaration, not of this list: m_tree has to be
// declared before the reader, editor and creator taken from it, and m_reader before m_alg.
TrackTreeHolder::TrackTreeHolder()
    : m_reader(m_tree.GetReader()),
      m_editor(m_tree.GetEditor()),
      m_creator(m_tree.GetCreator()),
      m_alg(m_reader.get()),
      m_points(m_tracks, m_alg)
{}

TrackTreeHolder::~TrackTreeHolder() = default;

// An unknown id gives null and leaves the map as it is, where operator[] would insert an empty
// entry.
boost::shared_ptr<TrackI> TrackTreeHolder::GetTrack(int id) const
{
    auto found = m_tracks.find(id);
    return found == m_tracks.end() ? boost::shared_ptr<TrackI>() : found->second;
}

// The file counts as changed from the moment its track is handed out, even if the caller then
// changes nothing. Relinking after the edit is left to the caller.
boost::shared_ptr<TrackI> TrackTreeHolder::GetTrackForEdit(int id)
{
    boost::shared_ptr<TrackI> track = GetTrack(id);
    if (track)
        MarkModified(GetFileId(id));
    return track;
}

boost::shared_ptr<TrackFileAttr> TrackTreeHolder::GetFileAttr(int fileId) const
{
    auto found = m_files.find(fileId);
    return found == m_files.end() ? boost::shared_ptr<TrackFileAttr>() : found->second;
}

void TrackTreeHolder::MarkModified(int fileId)
{
    const boost::shared_ptr<TrackFileAttr> attr = GetFileAttr(fileId);
    if (!attr)
        return;
    // The counter rises with each call, but the state moves only from UNCHANGED to CHANGED; a
    // NEVER_SAVED file stays so. Ids that are no file have no attributes and are ignored.
    ++attr->changes;
    if (attr->modified == TrackFileAttr::UNCHANGED)
        attr->modified = TrackFileAttr::CHANGED;
}

void TrackTreeHolder::MarkFileModified(int id)
{
    MarkModified(GetFileId(id));
}

// Copies the source tree under new ids and returns these, each parent before its children. The
// segments are calculated first and the composites linked last, since those build on their
// members.
std::vector<int> TrackTreeHolder::AddFile(const TrackTreeReaderI& source, const TrackDataSetI& data,
                                          const PreparedFile* prepared)
{
    const MergeSource from{source, data, prepared};
    std::vector<int> added;
    std::vector<int> pending;
    std::vector<int> children;
    if (const TrackTreeElemI* root = source.GetRoot())
        root->GetChildIds(children);
    for (int child : children)
        CopyElement(from, child, 0, 0, added, pending);
    // Only segments made without prepared values are in this list.
    for (int id : pending)
        m_tracks[id]->Update(true);
    // Every new file, should a loader ever make more than one.
    for (int id : added) {
        if (m_reader->IsFile(id))
            RelinkNode(id, false);
    }
    return added;
}

// Copies depth first. The parent must exist before its children can be added, so a node that
// cannot be made is left out with all that lies below it. Ids in the source and in the document
// are unrelated; parentId and rootId are already those of the document.
void TrackTreeHolder::CopyElement(const MergeSource& source, int sourceId, int parentId, int rootId,
                                  std::vector<int>& added, std::vector<int>& pending)
{
    const TrackTreeElemI* elem = source.tree.GetElem(sourceId);
    if (!elem)
        return;
    bool calculate = false;
    const boost::shared_ptr<TrackI> track = CreateNode(source, *elem, parentId, rootId, calculate);
    if (!track)
        return;
    const int id = track->GetId();
    m_tracks[id] = track;
    added.push_back(id);
    if (calculate)
        pending.push_back(id);
    if (elem->GetType() == TrackTreeElemI::SEGMENT)
        return;
    std::vector<int> children;
    elem->GetChildIds(children);
    for (int child : children)
        CopyElement(source, child, id, track->GetRootId(), added, pending);
}

// Files go directly under the root, folders and segments into a file; anything else would
// leave a node outside every file, which no composite holds.
boost::shared_ptr<TrackI> TrackTreeHolder::CreateNode(const MergeSource& source,
                                                      const TrackTreeElemI& elem, int parentId,
                                                      int rootId, bool& pending)
{
    const int sourceId = elem.GetId();
    const bool topLevel = parentId == 0;
    switch (elem.GetType()) {
        case TrackTreeElemI::FILE: {
            // A file below another node, like a folder or segment at the top, leaves the switch
            // and ends in the null return.
            if (!topLevel)
                break;
            TrackInfo::WholeFile info;
            source.tree.GetFile(sourceId, info);
            // Points refer to their extras by id, so the document holds the pool itself and keeps
            // it until DropUnusedPointExtras finds no more use for it.
            if (info.kept && info.kept->points)
                m_pointExtras.push_back(info.kept->points);
            const int id = m_creator->AddFile(info);
            m_files[id] = boost::make_shared<TrackFileAttr>();
            return boost::make_shared<TrackX>(id, id);
        }
        case TrackTreeElemI::FOLDER: {
            if (topLevel)
                break;
            TrackInfo::Folder info;
            source.tree.GetFolder(sourceId, info);
            const int id = m_creator->AddFolder(info, parentId, -1);
            return id > 0 ? boost::make_shared<TrackX>(id, rootId) : nullptr;
        }
        case TrackTreeElemI::SEGMENT: {
            if (topLevel)
                break;
            TrackInfo::Segment info;
            source.tree.GetSegment(sourceId, info);
            const int id = m_creator->AddSegment(info, parentId, -1);
            if (id <= 0)
                return nullptr;
            boost::shared_ptr<TrackData> points = source.data.Get(sourceId);
            const PreparedSegment* ready =
                source.prepared ? source.prepared->Find(sourceId, points.get()) : nullptr;
            // A prepared segment leaves pending false, so AddFile and ReplaceContent do not
            // calculate it again.
            if (ready)
                return boost::make_shared<Track>(*ready, id, rootId);
            // A segment missing from the data set becomes an empty one, so that its track still
            // has point data.
            if (!points)
                points = boost::make_shared<TrackData>();
            // Its times are checked and its values calculated once the whole file is in.
            pending = true;
            return boost::make_shared<Track>(points, id, rootId, Track::DEFER_CALCULATION);
        }
    }
    return nullptr;
}

// Rebuilds the members of a node and all below it. Children are finished before their parent is
// updated: with segment 5 in folder 4 of file 3 the updates run 5, 4, 3. An id without a node or
// track is ignored, which lets callers pass ids of files closed meanwhile.
void TrackTreeHolder::RelinkNode(int id, bool full)
{
    const TrackTreeElemI* elem = m_reader->GetElem(id);
    const boost::shared_ptr<TrackI> track = GetTrack(id);
    if (!elem || !track)
        return;
    // Without this a second relink would add the same members again.
    track->ClearMembers();
    std::vector<int> children;
    elem->GetChildIds(children);
    for (int child : children) {
        RelinkNode(child, full);
        if (const boost::shared_ptr<TrackI> member = GetTrack(child))
            track->AddMember(member);
    }
    track->Update(full);
    if (elem->GetType() == TrackTreeElemI::FILE)
        track->SetStartIndex(0);
}

// In a batch the file is only noted, and the set keeps it once however many edits it sees. Until
// the batch ends its composites do not reflect those edits.
void TrackTreeHolder::RelinkSoon(int fileId)
{
    if (m_batch > 0)
        m_stale.insert(fileId);
    else
        RelinkNode(fileId, false);
}

void TrackTreeHolder::EndBatch()
{
    // Batches nest: going from 2 to 1 returns here, and only the step from 1 to 0 relinks. A call
    // with no batch open does nothing.
    if (m_batch == 0 || --m_batch > 0)
        return;
    // The set is emptied before the relinking starts. The clear is needed because a moved-from set
    // is not guaranteed to be empty.
    const std::set<int> stale = std::move(m_stale);
    m_stale.clear();
    for (int file : stale)
        RelinkNode(file, false);
}

// Relinks at once, even inside a batch, and does not mark the file modified.
void TrackTreeHolder::RelinkTrackFile(int id)
{
    RelinkNode(GetFileId(id), false);
}

void TrackTreeHolder::RelinkFiles(const std::vector<int>& ids, bool full)
{
    for (int file : m_alg.GetParentFileIds(ids))
        RelinkNode(file, full);
}

// Replaces what removed held with the ids that really went, ascending and without duplicates. An
// id lying below another of the list is harmless: once its parent has gone it is no longer in the
// tree and is skipped.
void TrackTreeHolder::RemoveNodes(const std::vector<int>& ids, std::vector<int>& removed)
{
    removed.clear();
    // Looked up before the removal, as a removed node no longer leads to its file.
    const std::vector<int> files = m_alg.GetParentFileIds(ids);
    const size_t openFiles = m_files.size();
    for (int id : ids)
        RemoveSubtree(id, true, removed);
    std::sort(removed.begin(), removed.end());
    removed.erase(std::unique(removed.begin(), removed.end()), removed.end());
    // The costly pass over all points runs only when a file was closed.
    if (m_files.size() < openFiles)
        DropUnusedPointExtras();
    for (int file : files) {
        // A file that was itself removed needs neither mark nor relink. The search relies on the
        // sort above.
        if (std::binary_search(removed.begin(), removed.end(), file) || !GetTrack(file))
            continue;
        MarkModified(file);
        RelinkSoon(file);
    }
}

void TrackTreeHolder::RemoveNode(int id, std::vector<int>& removed)
{
    RemoveNodes(std::vector<int>{id}, removed);
}

// With self false the node stays and only loses its content, as ReplaceContent needs. The ids
// found are appended to removed. Marking and relinking the file are left to the callers.
void TrackTreeHolder::RemoveSubtree(int id, bool self, std::vector<int>& removed)
{
    if (id <= 0 || !m_reader->GetElem(id))
        return;
    // The whole list is gathered first, because the tree can no longer be walked from a node once
    // it is taken out.
    std::vector<int> ids;
    m_alg.GetDescendantsIds(id, ids);
    if (self)
        ids.push_back(id);
    for (int gone : ids) {
        m_editor->RemoveElem(gone);
        m_tracks.erase(gone);
        m_files.erase(gone);
        removed.push_back(gone);
    }
}

// A pool lives on after its file closed while points of other files still carry its ids (a
// merge, a segment moved): one pass over the document's points tells.
void TrackTreeHolder::DropUnusedPointExtras()
{
    if (m_pointExtras.empty())
        return;
    PointExtrasUse use;
    for (const auto& [id, track] : m_tracks) {
        // Points are kept by segments; files and folders only combine them.
        if (!m_reader->IsSegment(id))
            continue;
        for (const TrackPoint& point : track->GetTrackData().points)
            use.Mark(point.GetExtrasId());
    }
    m_pointExtras.erase(std::remove_if(m_pointExtras.begin(), m_pointExtras.end(),
                                       [&use](const std::shared_ptr<const PointExtrasPool>& pool) {
                                           return !use.Uses(*pool);
                                       }),
                        m_pointExtras.end());
}

boost::shared_ptr<TrackDataSetImpl> TrackTreeHolder::CopyDataSet(int id) const
{
    return GatherDataSet(id, true);
}

boost::shared_ptr<const TrackDataSetImpl> TrackTreeHolder::ShareDataSet(int id) const
{
    return GatherDataSet(id, false);
}

// Collects the points of all segments at or below the node under their segment ids. A copy is
// independent of the document, whereas a shared set shows later edits.
boost::shared_ptr<TrackDataSetImpl> TrackTreeHolder::GatherDataSet(int id, bool copy) const
{
    auto set = boost::make_shared<TrackDataSetImpl>();
    std::vector<int> segments;
    m_alg.GetSubsegmentIds(id, segments);
    for (int segment : segments) {
        const boost::shared_ptr<TrackI> track = GetTrack(segment);
        if (!track)
            continue;
        TrackData& points = track->GetTrackData();
        // The shared form points at the track's own data but shares ownership of the track, so the
        // points stay alive even if the segment is removed while the set is in use.
        set->Add(segment, copy ? boost::make_shared<TrackData>(points)
                               : boost::shared_ptr<TrackData>(track, &points));
    }
    return set;
}

// The tree edits of the holder: adding, splitting, joining and replacing nodes.
bool TrackTreeHolder::IsContainer(int id) const
{
    // Only a file or folder inside the document can take children; the root (0), segments and
    // unknown ids are refused.
    const TrackTreeElemI* elem = m_reader->GetElem(id);
    return id > 0 && elem && elem->GetType() != TrackTreeElemI::SEGMENT && GetFileId(id) > 0 &&
           GetTrack(id);
}

int TrackTreeHolder::ChildAfter(int parentId, int id) const
{
    const std::vector<int> children = m_alg.GetChildIds(parentId);
    // Children 4, 5, 6 give 5 after 4 and -1 after 6. Writing i + 1 < size() keeps an empty list
    // from wrapping round, as size() - 1 would.
    for (size_t i = 0; i + 1 < children.size(); ++i) {
        if (children[i] == id)
            return children[i + 1];
    }
    return -1;
}

// Returns the new id, or -1 with nothing added. The parent is checked before the tree is touched.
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
    // The points are copied, so the caller's data stays separate. The track is built without
    // DEFER_CALCULATION, and no full update follows.
    return Adopt(file, boost::make_shared<Track>(boost::make_shared<TrackData>(points), id, file));
}

// Builds the new segment from the parts of the source's track, without passing its points in anew.
// The source itself stays in the tree, and removing it is up to the caller.
int TrackTreeHolder::AddSegmentInPlaceOf(int parentId, const TrackInfo::Segment& segment,
                                         int source, int position)
{
    // The cast gives null for the composite track of a file or folder, which the test below then
    // refuses.
    const auto track = boost::dynamic_pointer_cast<Track>(GetTrack(source));
    if (!IsContainer(parentId) || !track || !m_reader->IsSegment(source))
        return -1;
    const int file = GetFileId(parentId);
    const int id = m_creator->AddSegment(segment, parentId, position);
    if (id <= 0)
        return -1;
    return Adopt(file, boost::make_shared<Track>(track->GetParts(), id, file));
}

// The last step of each single addition. The track must be in m_tracks before the relink, which
// links only nodes that have one.
int TrackTreeHolder::Adopt(int file, const boost::shared_ptr<TrackI>& track)
{
    const int id = track->GetId();
    m_tracks[id] = track;
    MarkModified(file);
    RelinkSoon(file);
    return id;
}

// The point at index stays as the last of the first half: of 5 points, index 1 leaves points 0 and
// 1 and moves 2 to 4. The last index is accepted and gives an empty second half. Failure returns
// 0, not -1 as the adding methods do.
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
    // The tail is copied out before resize cuts it off.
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
    RelinkNode(file, false);
    return added;
}

// Joins b to a only if b is the very next segment. The test for b below 0 keeps a "none" result of
// -1 from matching a b of -1.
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
    // Read before b leaves the tree, as the climb below starts from it.
    int parent = m_alg.GetParent(b);
    RemoveSubtree(b, true, gone);
    // Folders emptied by the join go too: if b was alone in folder 7, itself alone in folder 6,
    // both are removed. The climb stops at a folder that still has children and at the file.
    while (parent != file && m_reader->IsFolder(parent) && m_alg.GetChildIds(parent).empty()) {
        const int above = m_alg.GetParent(parent);
        RemoveSubtree(parent, true, gone);
        parent = above;
    }
    // Appended to the caller's list, unlike RemoveNodes, which replaces it; a null pointer means
    // the ids are not wanted.
    if (removed)
        removed->insert(removed->end(), gone.begin(), gone.end());
    MarkModified(file);
    // Only a has new points, so it alone gets the full update before the composites are linked.
    first->Update(true);
    RelinkNode(file, false);
    return true;
}

// Exchanges what lies below a file or folder, while the node itself keeps its id and attributes.
// The new content is the children of the source's file, which must have id 1.
bool TrackTreeHolder::ReplaceContent(int id, const TrackTreeReaderI& source,
                                     const TrackDataSetI& data, const PreparedFile* prepared)
{
    const TrackTreeElemI* content = source.GetElem(1);
    // Tested before anything is removed, so a refused call leaves the old content in place.
    if (!IsContainer(id) || !content || content->GetType() != TrackTreeElemI::FILE)
        return false;
    const int file = GetFileId(id);
    std::vector<int> removed;
    RemoveSubtree(id, false, removed);
    std::vector<int> children;
    content->GetChildIds(children);
    std::vector<int> added;
    std::vector<int> pending;
    const MergeSource from{source, data, prepared};
    // The new nodes go below id but belong to file, so a folder's content gets the right root id.
    for (int child : children)
        CopyElement(from, child, id, file, added, pending);
    MarkModified(file);
    for (int segment : pending)
        m_tracks[segment]->Update(true);
    RelinkNode(id, false);
    // The file above a folder also combines the new content and has to be relinked.
    if (id != file)
        RelinkNode(file, false);
    return true;
}
