#pragma once

#include <vector>

#include "trackbase/TrackDataSetI.h"

// Several tracks by id, read as one sequence: global index 0 is the first point of the track
// with the smallest id, and the tracks follow in ascending id order whatever the order of the
// adds. A global index finds its track by binary search over the tracks' running ends.
//
// A track's point count is taken when it is added; add it again after changing its length.
// Copies share the tracks. Not locked; concurrent reads are safe.
class TrackDataSetImpl : public TrackDataSetI, public TrackDataI
{
public:
    TrackDataSetImpl() = default;

    void Add(int id, const boost::shared_ptr<TrackData>& data) override;
    boost::shared_ptr<TrackData> Get(int id) const override;
    std::map<int, boost::shared_ptr<TrackData>> GetAll() const override { return m_tracks; }
    const TrackDataI& GetTrackDataI() const override { return *this; }
    TrackDataI& GetTrackDataI() override { return *this; }

    int GetPointCount() const override { return m_ends.empty() ? 0 : m_ends.back(); }
    TrackPoint& GetTrackPoint(int index) override;
    const TrackPoint& GetTrackPoint(int index) const override;

private:
    void Reindex();
    // The point at global index, null when it is out of range.
    TrackPoint* Find(int index) const;

    std::map<int, boost::shared_ptr<TrackData>> m_tracks;
    // In ascending id order: each track, and the number of points up to and including it.
    std::vector<TrackData*> m_order;
    std::vector<int> m_ends;
};
