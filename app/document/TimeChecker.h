#pragma once

#include <vector>

#include "trackbase/TrackDataI.h"

// Marks the points of a sequence whose time is missing (reason 16) or out of order (reason 11).
//
// When the valid points already carry non-null, strictly increasing times nothing changes, so
// earlier marks stay. Otherwise a walk over neighbouring points settles single faults (a point
// out of line with both neighbours, an equal pair: the earlier point goes). Runs of disorder,
// and any outcome of the walk that would still leave valid times out of order, go to the long
// sequence: a longest strictly increasing subsequence of the timed points stays valid, every
// other timed point is marked 11, and earlier time marks are lifted first. Points without time
// never join that subsequence.
class TimeChecker
{
public:
    // The points must outlive the checker; their count is taken now.
    explicit TimeChecker(TrackDataI& points);

    void MarkTimeErrors();

private:
    const Time& TimeAt(int index) const { return m_points.GetTrackPoint(index).time; }
    void Mark(int index, int reason);
    // Every valid point has a time, later than the valid point before it.
    bool ValidTimesIncrease() const;
    // The neighbour walk; false when it hands over to the long sequence.
    bool MarkByNeighbours();
    void MarkByLongestSequence();
    // The indexes of one longest strictly increasing subsequence of the timed points.
    std::vector<bool> LongestIncreasing() const;

    TrackDataI& m_points;
    int m_count;
};
