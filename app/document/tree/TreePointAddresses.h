#pragma once

#include <map>
#include <utility>

#include <boost/shared_ptr.hpp>

#include "app/document/model/TrackI.h"
#include "trackbase/TrackTreeAlg.h"

// The names the document gives a point: its address (track id, index within that track), where
// (-1, -1) is no point, and where it lies in its segment. The tree holder speaks in them too.
struct TreePointNames
{
    typedef std::pair<int, int> PointAddress;

    enum LeafPlace
    {
        NO_POINT = 0,
        FIRST_POINT = 1,  // the segment's first valid point, or its first point
        LAST_POINT = 2,   // its last valid point, or its last point
        INSIDE = 3
    };
};

// One point seen from its segment, its folders and its file, over the track objects of a tree
// by id and the tree's relations; both belong to the tree holder, which outlives this.
class TreePointAddresses : public TreePointNames
{
public:
    typedef std::map<int, boost::shared_ptr<TrackI>> Tracks;

    TreePointAddresses(const Tracks& tracks, const TrackTreeAlg& alg);

    // The point of source at index as an index of target, where one lies below the other.
    PointAddress ConvertPointIndex(int target, int source, int index) const;
    // The segment holding the point, and the index there.
    PointAddress ResolveToLeaf(int track, int index) const;
    // The parent of that segment, and the index there.
    PointAddress ResolveToParent(int track, int index) const;
    // The file, and the index within the file.
    PointAddress ResolveToFile(int track, int index) const;
    // The point with its values, and where it lies in its segment.
    LeafPlace GetLeafPoint(int track, int index, TrackPointEx& out) const;

private:
    // Null for an id without a track object.
    boost::shared_ptr<TrackI> Find(int id) const;
    PointAddress ConvertDown(int target, const TrackI& source, int index) const;
    PointAddress ConvertUp(int target, const TrackI& source, int index) const;

    const Tracks& m_tracks;
    const TrackTreeAlg& m_alg;
};
