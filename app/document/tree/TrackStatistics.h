#pragma once

#include <vector>

#include <boost/shared_ptr.hpp>

#include "app/document/model/TrackBox.h"
#include "core/Time.h"

class TrackTreeHolder;

// What the track list and the property grid show of one node or of several nodes together: the
// time span, the point counts, the length and the box of the valid points. Built on demand from
// the document and never stored. GUI thread only.
struct TrackStatistics
{
    int nodeId = 0;
    int nodeType = 0;  // 0 folder, 1 file, 2 segment
    Time startTime;    // null when unknown
    Time endTime;
    int pointCount = 0;
    int validPointCount = 0;
    double length = 0;  // metres
    TrackBox validBox;
    // One node: both times are known. Several: the list was not empty.
    bool complete = false;

    // The node of the program's document (or of the holder given); an unknown id gives the
    // empty record of node type 0.
    static boost::shared_ptr<TrackStatistics> CreateForTrack(int id);
    static boost::shared_ptr<TrackStatistics> CreateForTrack(int id, const TrackTreeHolder& holder);
    // Summed over the nodes: one id is taken as it is, several are expanded to the segments
    // at or below them, each counted once.
    static boost::shared_ptr<TrackStatistics> CreateForTracks(const std::vector<int>& ids);
    static boost::shared_ptr<TrackStatistics> CreateForTracks(const std::vector<int>& ids,
                                                              const TrackTreeHolder& holder);

    // The approximate diagonal of the box in metres, the longitude extent scaled by the
    // cosine of the northern edge; 0 for an empty box.
    static double GetBoxDiagonal(const TrackStatistics& statistics);
};
