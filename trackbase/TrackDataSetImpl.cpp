/*
 * Turns a global point index into a track and a place within it. Add keeps the map and two
 * parallel arrays, track pointers and running ends, in step; both GetTrackPoint overloads go
 * through Find, which searches the ends. The raw pointers in m_order stay valid because the map's
 * shared pointers own the tracks.
 */
#include "trackbase/TrackDataSetImpl.h"

#include <algorithm>

void TrackDataSetImpl::Add(int id, const boost::shared_ptr<TrackData>& data)
{
    if (!data)
        return;
    const bool isNew = m_tracks.insert_or_assign(id, data).second;
    if (isNew && m_tracks.rbegin()->first == id) {
        // The usual case: ids arrive ascending, so the new track goes at the end.
        m_order.push_back(data.get());
        m_ends.push_back(GetPointCount() + data->GetPointCount());
        return;
    }
    // A replaced track, or an id below the largest, can change the ends that follow it, so both
    // arrays are rebuilt from the map.
    Reindex();
}

void TrackDataSetImpl::Reindex()
{
    m_order.clear();
    m_ends.clear();
    int total = 0;
    for (const auto& entry : m_tracks) {
        total += entry.second->GetPointCount();
        m_order.push_back(entry.second.get());
        m_ends.push_back(total);
    }
}

boost::shared_ptr<TrackData> TrackDataSetImpl::Get(int id) const
{
    auto found = m_tracks.find(id);
    return found == m_tracks.end() ? boost::shared_ptr<TrackData>() : found->second;
}

TrackPoint* TrackDataSetImpl::Find(int index) const
{
    if (index < 0 || index >= GetPointCount())
        return nullptr;
    // The first track whose running end lies beyond index; empty tracks are passed over.
    const auto end = std::upper_bound(m_ends.begin(), m_ends.end(), index);
    // Tracks of 3, 0 and 4 points have the ends 3, 3, 7: index 3 gives track 2, first 3 and local
    // 0.
    const size_t track = end - m_ends.begin();
    const int first = track == 0 ? 0 : m_ends[track - 1];
    std::vector<TrackPoint>& points = m_order[track]->points;
    const size_t local = static_cast<size_t>(index - first);
    return local < points.size() ? &points[local] : nullptr;  // the track may have shrunk
}

TrackPoint& TrackDataSetImpl::GetTrackPoint(int index)
{
    TrackPoint* point = Find(index);
    return point ? *point : TrackData::Scratch();
}

const TrackPoint& TrackDataSetImpl::GetTrackPoint(int index) const
{
    const TrackPoint* point = Find(index);
    return point ? *point : TrackPoint::Default();
}
