#pragma once

#include <vector>

#include "trackbase/TrackPoint.h"

// Walks one source segment of a merge forward in time over its valid points, giving the
// segment's position at any time from the two valid points around it. Times must be asked in
// ascending order: the cursor never goes back. The points are read where they lie, never
// copied: a merge samples every point of every source, and a copy of each is a cache line
// written for nothing.
class SegmentCursor
{
public:
    // The segment at one time: a point of its own there, or a position placed between two.
    struct Sample
    {
        // The segment's point at exactly that time; null for a placed position.
        const TrackPoint* point = nullptr;
        TVector3<double> position;
        // A placed position has an elevation when both points around it have one.
        bool hasElevation = false;

        const TVector3<double>& Position() const { return point ? point->position : position; }
        bool HasElevation() const { return point ? point->HasElevation() : hasElevation; }
    };

    // first is the index of the first valid point, -1 when there is none. The points must
    // outlive the cursor and stay unchanged.
    SegmentCursor(const std::vector<TrackPoint>& points, int first);

    void Reset();
    // False when the segment has not started at t, has ended or has a gap there.
    bool SampleAt(const Time& t, Sample& out);

private:
    void AdvanceTo(double at);
    // The first valid point after p, or null.
    const TrackPoint* NextValid(const TrackPoint* p) const;

    const TrackPoint* m_first;
    const TrackPoint* m_end;
    // The last valid point at or before the time sampled; the first valid point before that.
    const TrackPoint* m_previous = nullptr;
    // The valid point after m_previous; null when none.
    const TrackPoint* m_next = nullptr;
};
