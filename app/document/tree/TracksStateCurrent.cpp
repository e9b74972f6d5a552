// The tracks state's current track and point, and the anchors of a range selection.
#include <algorithm>

#include "app/document/bus/GEventManagerImpl.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/document/tree/TracksStateHolderImpl.h"

void TracksStateHolderImpl::SetActiveTracks(const std::vector<int>& ids, int current)
{
    // The set drops duplicates. The current track is settled before the event goes out, so
    // listeners see both changes together.
    m_state.active = std::set<int>(ids.begin(), ids.end());
    SetCurrentTrack(current);
    GEventManagerImpl::Instance().Notify(GEvent::ACTIVE_CHANGED);
}

void TracksStateHolderImpl::SetActiveTrack(int id)
{
    SetActiveTracks(std::vector<int>{id}, id);
}

// The file's remembered point becomes current when it lies in the track, else the track's
// first point, which the file then remembers.
void TracksStateHolderImpl::SetCurrentTrack(int id)
{
    const TrackTreeHolder& holder = TrackTreeHolder::Instance();
    const boost::shared_ptr<TrackI> track = holder.GetTrack(id);
    // Without a point to stand on, the current track is cleared too, not just the point.
    if (id < 0 || !track || track->GetPointCount() == 0) {
        ResetCurrentPoint();
        return;
    }
    const TrackTreeHolder::PointAddress first = holder.ResolveToFile(id, 0);
    const int file = first.first;
    auto remembered = m_state.rememberedPoints.find(file);
    // A file not visited yet starts from its point 0.
    const int fileIndex = remembered == m_state.rememberedPoints.end() ? 0 : remembered->second;
    const TrackTreeHolder::PointAddress converted = holder.ConvertPointIndex(id, file, fileIndex);
    int index = converted.second;
    // A remembered -1 ends up here too. For a segment starting at file index 100 and a remembered
    // 20, the segment's point 0 becomes current and the file remembers 100.
    if (converted.first != id || index < 0 || index >= track->GetPointCount()) {
        index = 0;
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
    // currentFile stays set, but its -1 keeps UpdateCurrentPath from building a path until a point
    // is chosen again.
    if (m_state.currentFile > 0)
        m_state.rememberedPoints[m_state.currentFile] = -1;
    m_state.currentPath.clear();
}

void TracksStateHolderImpl::SetCurrentPoint(int track, int index)
{
    const TrackTreeHolder& holder = TrackTreeHolder::Instance();
    // The current track, or the sole active one standing in for it, takes the index as it is.
    // Another track hands the point to its nearest active ancestor or itself, and failing that to
    // its file.
    if (track != m_state.GetCurrentTrack()) {
        const int ancestor = FindActiveAncestor(track);
        if (ancestor < 1)
            return;
        if (ancestor != track) {
            // The index counts within the original track, so it is converted before track is
            // replaced.
            index = index < 0 ? -1 : holder.ConvertPointIndex(ancestor, track, index).second;
            track = ancestor;
        }
    }
    const boost::shared_ptr<TrackI> object = holder.GetTrack(track);
    if (!object)
        return;
    // An index out of range clears the point, yet the track still becomes current and the event is
    // still sent.
    if (index < 0 || index >= object->GetPointCount())
        index = -1;
    const int file = holder.ResolveToFile(track, 0).first;
    m_state.currentTrack = track;
    m_state.currentPoint = index;
    // Stored as an index within the file, so that SetCurrentTrack can find the same point from a
    // different node of that file.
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
    // The walk starts at the node itself, so an active node is its own answer.
    for (int node = id; node > 0; node = alg.GetParent(node)) {
        if (m_state.IsActive(node))
            return node;
    }
    return holder.GetFileId(id);
}

void TracksStateHolderImpl::UpdateCurrentPath()
{
    m_state.currentPath.clear();
    const int file = m_state.currentFile;
    auto remembered = m_state.rememberedPoints.find(file);
    // Leaves the path empty when the file has no remembered point.
    if (file < 0 || remembered == m_state.rememberedPoints.end() || remembered->second < 0)
        return;
    const TrackTreeHolder& holder = TrackTreeHolder::Instance();
    const int segment = holder.ResolveToLeaf(file, remembered->second).first;
    if (segment < 0)
        return;
    m_state.currentPath.push_back(segment);
    TrackTreeAlg(holder.GetReader().get()).GetParentage(segment, m_state.currentPath);
    // TracksState::IsOnCurrentPath searches this by halves, so it must be ascending.
    std::sort(m_state.currentPath.begin(), m_state.currentPath.end());
}

// True only when two different points of one file are in place. Anchors are kept as file
// addresses, so points picked in different segments can be compared.
bool TracksStateHolderImpl::AddPointAnchor(int track, int index)
{
    // A complete pair is dropped by the next call, even when that call brings no valid point.
    if (m_anchors.size() >= 2)
        m_anchors.clear();
    const TrackTreeHolder& holder = TrackTreeHolder::Instance();
    const boost::shared_ptr<TrackI> object = holder.GetTrack(track);
    if (!object || index < 0 || index >= object->GetPointCount())
        return false;
    m_anchors.push_back(holder.ResolveToFile(track, index));
    if (m_anchors.size() < 2)
        return false;
    if (m_anchors[0].first == m_anchors[1].first && m_anchors[0].second != m_anchors[1].second)
        return true;
    // The newer anchor stays as the start of the next try: after (3, 10) and (4, 5), only (4, 5)
    // is left.
    m_anchors.erase(m_anchors.begin());
    return false;
}
