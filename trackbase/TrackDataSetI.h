#pragma once

#include <map>

#include <boost/shared_ptr.hpp>

#include "trackbase/TrackData.h"

// Tracks by the id of their segment in the track tree, also seen as one sequence of points.
class TrackDataSetI
{
public:
    virtual ~TrackDataSetI() = default;

    // Stores data under id, replacing what was there; an empty pointer is ignored. The data is
    // shared, never copied.
    virtual void Add(int id, const boost::shared_ptr<TrackData>& data) = 0;
    // Empty when nothing is stored under id.
    virtual boost::shared_ptr<TrackData> Get(int id) const = 0;
    // A copy of the map, by ascending id.
    virtual std::map<int, boost::shared_ptr<TrackData>> GetAll() const = 0;
    // All points of all tracks, track after track by ascending id.
    virtual const TrackDataI& GetTrackDataI() const = 0;
    virtual TrackDataI& GetTrackDataI() = 0;
};
