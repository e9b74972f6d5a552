/*
 * Keeps which nodes of the document are active, hidden, flagged and current, and has the drawing
 * records rebuilt to match. A tree change comes in through the event bus: added nodes get a
 * colour, removed ids are forgotten, and the shown, hidden or mixed state of every node is worked
 * out again. Hiding is stored for segments only, and the states of folders and files are derived
 * from them. The current point is held twice, as an index in the current track and as a remembered
 * index in its file, which lets it survive a switch between nodes of that file.
 */
#include "app/document/tree/TracksStateHolderImpl.h"

#include <algorithm>

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>

#include "app/document/bus/GEventManagerImpl.h"
#include "app/document/tree/TrackColors.h"
#include "app/document/tree/TrackTreeChangesI.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "core/Singleton.h"

TracksStateHolderImpl& TracksStateHolderImpl::Instance()
{
    return Singleton<TracksStateHolderImpl>::Instance();
}

// Construction is what subscribes to the bus, so tree changes sent before this call go unnoticed
// here.
void TracksStateHolderImpl::EnsureCreated()
{
    Instance();
}

TracksStateHolderImpl::TracksStateHolderImpl() : m_alive(boost::make_shared<int>(0))
{
    // The callbacks hold only a weak pointer to m_alive, so one that the bus still keeps after
    // this object is gone sees it expired and does not touch this.
    const boost::weak_ptr<int> alive = m_alive;
    GEventManagerImpl::Instance().Subscribe(
        MakeEventTypeSet(GEvent::TREE_CHANGED),
        [this, alive] {
            if (!alive.expired())
                OnTreeChanged();
        },
        3);
    // The drawing records follow the tree, the state and the view settings, after the tracks
    // state itself and before the views repaint.
    EventTypeSet drawTypes = TreeEventTypes();
    drawTypes.insert({GEvent::ACTIVE_CHANGED, GEvent::VIEW_SETTINGS});
    GEventManagerImpl::Instance().Subscribe(
        drawTypes,
        [this, alive] {
            if (!alive.expired())
                m_colors.Rebuild(m_state);
        },
        2);
}

TracksStateHolderImpl::~TracksStateHolderImpl() = default;

void TracksStateHolderImpl::OnTreeChanged()
{
    const boost::shared_ptr<TrackTreeChangesI> changes =
        GEventManagerImpl::Instance().GetEventData();
    // A tree event without change data is passed over.
    if (!changes)
        return;
    std::vector<int> added;
    std::vector<int> removed;
    changes->GetAddedIds(added);
    changes->GetRemovedIds(removed);
    ColorAdded(added);
    // Must come before the states are recomputed, because it takes removed ids out of m_hidden,
    // which they are computed from.
    ForgetRemoved(removed);
    RecomputeTrackStates();
    // Goes on only when a removal has left the document without files; the selection is then reset
    // and announced.
    if (removed.empty() || TrackTreeHolder::Instance().GetReader()->GetCount(TrackTreeElemI::FILE))
        return;
    ResetCurrentPoint();
    GEventManagerImpl::Instance().Notify(GEvent::ACTIVE_CHANGED);
}

// Every added segment draws a colour, even one that keeps a cloned colour, so that the cycle
// runs on in step with the segments opened.
void TracksStateHolderImpl::ColorAdded(const std::vector<int>& added)
{
    const TrackTreeReaderI& tree = *TrackTreeHolder::Instance().GetReader();
    for (int id : added) {
        // An id may have been added and be gone again by the time the event arrives.
        if (!tree.GetElem(id))
            continue;
        const std::uint32_t color = tree.IsSegment(id) ? NextTrackColor() : TrackColors::NEUTRAL;
        // A colour stored before the event, as CloneColorAndFlag does, is kept. Files and folders
        // get the neutral colour and do not move the cycle on.
        if (!m_colors.HasTrackColor(id))
            m_colors.StoreTrackColor(id, color);
    }
}

void TracksStateHolderImpl::ForgetRemoved(const std::vector<int>& removed)
{
    // The three-way states are rebuilt from the tree right after.
    for (int id : removed) {
        m_state.active.erase(id);
        m_state.flagged.erase(id);
        m_state.rememberedPoints.erase(id);
        m_hidden.erase(id);
        // Only the current track's own id clears the point; losing another node leaves the index
        // as it is.
        if (m_state.currentTrack == id) {
            m_state.currentTrack = -1;
            m_state.currentPoint = -1;
        }
        if (m_state.currentFile == id)
            m_state.currentFile = -1;
    }
    // The path may still name removed nodes, so it is built again from the file's remembered
    // point.
    if (!removed.empty())
        UpdateCurrentPath();
}

void TracksStateHolderImpl::RecomputeTrackStates()
{
    // Cleared first, so that removed nodes leave no entry behind.
    m_state.trackStates.clear();
    CollectStates(*TrackTreeHolder::Instance().GetReader(), 0);
}

// Returns two bits, 1 for a hidden segment and 2 for a shown one, joined over everything below. A
// folder with one of each gets 1 | 2 = 3 and is mixed; so is a folder without segments, which gets
// 0.
int TracksStateHolderImpl::CollectStates(const TrackTreeReaderI& tree, int id)
{
    const TrackTreeElemI* elem = tree.GetElem(id);
    if (!elem)
        return 0;
    int found = 0;
    if (elem->GetType() == TrackTreeElemI::SEGMENT) {
        found = m_hidden.count(id) ? 1 : 2;
    } else {
        std::vector<int> children;
        elem->GetChildIds(children);
        for (int child : children)
            found |= CollectStates(tree, child);
    }
    // Id 0, the root, is only the start of the walk and gets no state.
    if (id > 0) {
        m_state.trackStates[id] = found == 1   ? TracksStateI::HIDDEN
                                  : found == 2 ? TracksStateI::SHOWN
                                               : TracksStateI::MIXED;
    }
    return found;
}

void TracksStateHolderImpl::SetTracksHidden(const std::vector<int>& ids, int mode, bool raise)
{
    if (mode != HIDE && mode != SHOW && mode != TOGGLE)
        return;
    std::vector<int> segments;
    // Files and folders are replaced by the segments below them, so m_hidden never takes in their
    // own ids.
    TrackTreeAlg(TrackTreeHolder::Instance().GetReader().get()).GetSubsegmentIds(ids, segments);
    if (mode == TOGGLE) {
        // Toggle treats the selection as one: of three segments with one hidden, the first toggle
        // hides all and the next shows all. An empty selection counts as all hidden, and then
        // nothing is there to change.
        const bool allHidden = std::all_of(segments.begin(), segments.end(),
                                           [this](int id) { return m_hidden.count(id) > 0; });
        mode = allHidden ? SHOW : HIDE;
    }
    for (int id : segments) {
        if (mode == SHOW)
            m_hidden.erase(id);
        else
            m_hidden.insert(id);
    }
    RecomputeTrackStates();
    // With raise false the states are already up to date, but no listener hears of it.
    if (raise)
        GEventManagerImpl::Instance().Notify(GEvent::HIDDEN_CHANGED);
}

void TracksStateHolderImpl::SetTrackHidden(int id, int mode, bool raise)
{
    SetTracksHidden(std::vector<int>{id}, mode, raise);
}

void TracksStateHolderImpl::SetHighlightedTrack(int id)
{
    if (id == m_state.highlightedTrack)
        return;
    m_state.highlightedTrack = id;
    // Rebuilt directly, as this change sends no event that would do it.
    m_colors.Rebuild(m_state);
}

// Sends no event and rebuilds no drawing records.
void TracksStateHolderImpl::SetTrackFlag(int id, bool on)
{
    if (on)
        m_state.flagged.insert(id);
    else
        m_state.flagged.erase(id);
}

void TracksStateHolderImpl::CloneColorAndFlag(int source, int target)
{
    m_colors.StoreTrackColor(target, m_colors.GetTrackColor(source));
    // The flag is only ever added: a target that is already flagged stays so when the source is
    // not.
    if (m_state.IsFlagged(source))
        m_state.flagged.insert(target);
}

void TracksStateHolderImpl::CloneParams(int source, int target)
{
    CloneColorAndFlag(source, target);
    const int state = m_state.GetTrackState(source);
    // A mixed source has no single mode to hand on, so the target keeps its own hidden segments.
    // Neither branch raises the hidden event.
    if (state == TracksStateI::HIDDEN)
        SetTrackHidden(target, HIDE, false);
    else if (state == TracksStateI::SHOWN)
        SetTrackHidden(target, SHOW, false);
}

// The tracks state's current track and point, and the anchors of a range selection.
void TracksStateHolderImpl::SetActiveTracks(const std::vector<int>& ids, int current)
{
    m_state.active = std::set<int>(ids.begin(), ids.end());
    // Has to precede the event, or listeners would read the new active set with the old current
    // track.
    SetCurrentTrack(current);
    GEventManagerImpl::Instance().Notify(GEvent::ACTIVE_CHANGED);
}

void TracksStateHolderImpl::SetActiveTrack(int id)
{
    // The one id serves as the whole selection and as the current track.
    SetActiveTracks(std::vector<int>{id}, id);
}

// The file's remembered point becomes current when it lies in the track, else the track's
// first point, which the file then remembers.
void TracksStateHolderImpl::SetCurrentTrack(int id)
{
    const TrackTreeHolder& holder = TrackTreeHolder::Instance();
    const boost::shared_ptr<TrackI> track = holder.GetTrack(id);
    if (id < 0 || !track || track->GetPointCount() == 0) {
        ResetCurrentPoint();
        return;
    }
    const TrackTreeHolder::PointAddress first = holder.ResolveToFile(id, 0);
    const int file = first.first;
    auto remembered = m_state.rememberedPoints.find(file);
    const int fileIndex = remembered == m_state.rememberedPoints.end() ? 0 : remembered->second;
    // The file index is carried down to the track; an answer outside it means the remembered point
    // lies elsewhere in the file.
    const TrackTreeHolder::PointAddress converted = holder.ConvertPointIndex(id, file, fileIndex);
    int index = converted.second;
    if (converted.first != id || index < 0 || index >= track->GetPointCount()) {
        index = 0;
        // With first at (3, 100), file 3 now remembers 100, so selecting the file next lands on
        // this same point.
        m_state.rememberedPoints[file] = first.second;
    } else {
        m_state.rememberedPoints[file] = fileIndex;
    }
    m_state.currentTrack = id;
    m_state.currentPoint = index;
    m_state.currentFile = file;
    UpdateCurrentPath();
}

void TracksStateHolderImpl::ResetCurrentPoint()
{
    m_state.currentTrack = -1;
    m_state.currentPoint = -1;
    // The file's entry becomes -1 instead of being erased, because a missing entry would be read
    // as point 0.
    if (m_state.currentFile > 0)
        m_state.rememberedPoints[m_state.currentFile] = -1;
    m_state.currentPath.clear();
}

void TracksStateHolderImpl::SetCurrentPoint(int track, int index)
{
    const TrackTreeHolder& holder = TrackTreeHolder::Instance();
    if (track != m_state.GetCurrentTrack()) {
        const int ancestor = FindActiveAncestor(track);
        // No track object or no file for the node: the current point stays as it was and no event
        // is sent.
        if (ancestor < 1)
            return;
        if (ancestor != track) {
            // A segment starting at 40 in its active folder turns index 2 into 42, and the folder
            // becomes the current track. A negative index stays -1.
            index = index < 0 ? -1 : holder.ConvertPointIndex(ancestor, track, index).second;
            track = ancestor;
        }
    }
    const boost::shared_ptr<TrackI> object = holder.GetTrack(track);
    if (!object)
        return;
    if (index < 0 || index >= object->GetPointCount())
        index = -1;
    const int file = holder.ResolveToFile(track, 0).first;
    m_state.currentTrack = track;
    m_state.currentPoint = index;
    // Written before UpdateCurrentPath, which reads the file's entry and not currentPoint.
    m_state.rememberedPoints[file] = index < 0 ? -1 : holder.ResolveToFile(track, index).second;
    m_state.currentFile = file;
    UpdateCurrentPath();
    GEventManagerImpl::Instance().Notify(GEvent::CURRENT_POINT);
}

int TracksStateHolderImpl::FindActiveAncestor(int id) const
{
    const TrackTreeHolder& holder = TrackTreeHolder::Instance();
    if (id <= 0 || !holder.GetTrack(id))
        return -1;
    const TrackTreeAlg alg(holder.GetReader().get());
    for (int node = id; node > 0; node = alg.GetParent(node)) {
        if (m_state.IsActive(node))
            return node;
    }
    // With nothing active on the way up, the file itself takes the point.
    return holder.GetFileId(id);
}

void TracksStateHolderImpl::UpdateCurrentPath()
{
    m_state.currentPath.clear();
    const int file = m_state.currentFile;
    auto remembered = m_state.rememberedPoints.find(file);
    if (file < 0 || remembered == m_state.rememberedPoints.end() || remembered->second < 0)
        return;
    const TrackTreeHolder& holder = TrackTreeHolder::Instance();
    // The remembered index may no longer match a segment after the tree has changed; the path then
    // stays empty.
    const int segment = holder.ResolveToLeaf(file, remembered->second).first;
    if (segment < 0)
        return;
    m_state.currentPath.push_back(segment);
    TrackTreeAlg(holder.GetReader().get()).GetParentage(segment, m_state.currentPath);
    // GetParentage sets no order to rely on here, and the lookup in TracksState needs ascending
    // ids.
    std::sort(m_state.currentPath.begin(), m_state.currentPath.end());
}

bool TracksStateHolderImpl::AddPointAnchor(int track, int index)
{
    if (m_anchors.size() >= 2)
        m_anchors.clear();
    const TrackTreeHolder& holder = TrackTreeHolder::Instance();
    const boost::shared_ptr<TrackI> object = holder.GetTrack(track);
    // A bad point leaves a single earlier anchor waiting for its partner.
    if (!object || index < 0 || index >= object->GetPointCount())
        return false;
    m_anchors.push_back(holder.ResolveToFile(track, index));
    if (m_anchors.size() < 2)
        return false;
    // The same point twice makes no range, and neither do points of two files.
    if (m_anchors[0].first == m_anchors[1].first && m_anchors[0].second != m_anchors[1].second)
        return true;
    m_anchors.erase(m_anchors.begin());
    return false;
}
