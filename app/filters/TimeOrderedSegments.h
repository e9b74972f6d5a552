#pragma once

#include <vector>

#include "trackbase/TrackDataI.h"

// The points of a file's or folder's segments read as one sequence, the segments in the order
// of their times: a file that stores its segments newest first reads as the same ride stored
// oldest first. Segments are ordered by their first time, stably; a segment without any time
// stays after the segment it follows in storage. The segments must outlive this, and keep
// their lengths while it is used.
class TimeOrderedSegments : public TrackDataI
{
public:
    explicit TimeOrderedSegments(const std::vector<TrackDataI*>& segments);

    int GetPointCount() const override { return m_ends.empty() ? 0 : m_ends.back(); }
    TrackPoint& GetTrackPoint(int index) override;
    const TrackPoint& GetTrackPoint(int index) const override;

private:
    // The segment holding index, and where in it; null for an index out of range.
    TrackDataI* Find(int index, int& local) const;

    std::vector<TrackDataI*> m_order;
    // The number of points up to and including each segment in m_order.
    std::vector<int> m_ends;
};
