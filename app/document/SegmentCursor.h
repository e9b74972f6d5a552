#pragma once

#include <vector>

#include <boost/shared_ptr.hpp>

#include "app/document/TrackI.h"

// Walks one source segment of a merge forward in time over its valid points, giving the
// segment's position at any time from the two valid points around it. Times must be asked in
// ascending order: the cursor never goes back.
struct SegmentCursor
{
    // The last valid point at or before the sampled time; -1 when none.
    int previousIndex = -1;
    // The valid point after it; -1 when none.
    int nextIndex = -1;
    TrackPoint previousPoint;
    TrackPoint nextPoint;  // null time when there is none
    boost::shared_ptr<TrackI> track;

    explicit SegmentCursor(const boost::shared_ptr<TrackI>& segment);

    void Reset();
    void AdvanceTo(const Time& t);
    // The segment at t: a copy of a point, a point placed between two points, or false when
    // the segment has not started, has ended or has a gap there. exact tells a copy from a
    // placed point.
    bool Sample(const Time& t, TrackPoint& out, bool& exact);

private:
    void TakeNext();

    // The segment's points, read in place: through the track and its navigator every step
    // would cost several virtual calls.
    const std::vector<TrackPoint>* m_points;
};
