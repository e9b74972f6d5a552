/*
 * Finds where a segment was at a given time, using a pair of neighbouring valid points that moves
 * forward along it. Sample shifts the pair through AdvanceTo and TakeNext, then copies the earlier
 * point, places one between the two, or gives up at a gap.
 */
#include "app/document/SegmentCursor.h"

#include "trackbase/TrackPointMethods.h"

namespace {

// Positions further apart than this in time and in space are a gap, never bridged.
const double GAP_SECONDS = 20;
const double GAP_KM = 0.04;

}  // namespace

SegmentCursor::SegmentCursor(const boost::shared_ptr<TrackI>& segment)
    : track(segment), m_points(&segment->GetTrackData().points)
{
    Reset();
}

void SegmentCursor::Reset()
{
    previousIndex = track->GetNav().GetFirstValid();
    previousPoint = TrackPoint();
    nextIndex = -1;
    nextPoint = TrackPoint();
    if (previousIndex < 0 || previousIndex >= static_cast<int>(m_points->size()))
        return;
    previousPoint = (*m_points)[previousIndex];
    TakeNext();
}

void SegmentCursor::TakeNext()
{
    const std::vector<TrackPoint>& points = *m_points;
    nextIndex = -1;
    nextPoint = TrackPoint();
    for (size_t i = previousIndex + 1; i < points.size(); ++i) {
        if (points[i].IsValid()) {
            nextIndex = static_cast<int>(i);
            nextPoint = points[i];
            return;
        }
    }
}

void SegmentCursor::AdvanceTo(const Time& t)
{
    // One call may pass several points; among points of equal time the last one wins. A next index
    // is at least 1, since it lies after the previous one, so the test means that there is one.
    while (nextIndex > 0 && nextPoint.time.GetAbsSeconds() <= t.GetAbsSeconds()) {
        previousPoint = nextPoint;
        previousIndex = nextIndex;
        TakeNext();
    }
}

bool SegmentCursor::Sample(const Time& t, TrackPoint& out, bool& exact)
{
    exact = false;
    if (previousIndex < 0)
        return false;
    // Times are compared as seconds: this runs for every point of a merge.
    const double at = t.GetAbsSeconds();
    if (nextPoint.time.GetAbsSeconds() <= at)
        AdvanceTo(t);
    const double previous = previousPoint.time.GetAbsSeconds();
    if (previous > at)
        return false;
    // After the last valid point only its own time gives a sample. out and exact are filled in
    // even when the result is false, so callers must look at the result first.
    if (at == previous || nextIndex < 0) {
        out = previousPoint;
        exact = true;
        return previous == at;
    }
    const double span = (nextPoint.time - previousPoint.time).GetInSeconds();
    // Both limits must be passed: 30 s with 0.01 km between the points is bridged, 30 s with 0.1
    // km is not.
    if (span > GAP_SECONDS && TrackPointMethods::GetRoughDist(previousPoint, nextPoint) > GAP_KM)
        return false;
    // The share of the way to the next point: for points at 100 s and 110 s, 104 s gives 0.4, so
    // the next position weighs 0.4 and the previous 0.6.
    const double x = (t - previousPoint.time).GetInSeconds() / span;
    out = TrackPoint(nextPoint.position * x + previousPoint.position * (1 - x), t);
    return true;
}
