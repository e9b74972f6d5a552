#include "app/document/SegmentCursor.h"

#include "trackbase/TrackPointMethods.h"

namespace {

// Positions further apart than this in time and in space are a gap, never bridged.
const double GAP_SECONDS = 20;
const double GAP_KM = 0.04;

}  // namespace

SegmentCursor::SegmentCursor(const boost::shared_ptr<TrackI>& segment) : track(segment)
{
    Reset();
}

void SegmentCursor::Reset()
{
    previousIndex = track->GetNav().GetFirstValid();
    previousPoint = TrackPoint();
    nextIndex = -1;
    nextPoint = TrackPoint();
    if (previousIndex < 0)
        return;
    track->GetPoint(previousIndex, previousPoint);
    TakeNext();
}

void SegmentCursor::TakeNext()
{
    nextIndex = track->GetNav().GetNext(previousIndex, TrackPtNavI::VALID);
    nextPoint = TrackPoint();
    if (nextIndex > 0)
        track->GetPoint(nextIndex, nextPoint);
}

void SegmentCursor::AdvanceTo(const Time& t)
{
    while (nextIndex > 0 && nextPoint.time <= t) {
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
    if (nextPoint.time <= t)
        AdvanceTo(t);
    if (previousPoint.time > t)
        return false;
    if (t == previousPoint.time || nextIndex < 0) {
        out = previousPoint;
        exact = true;
        return out.time == t;
    }
    const double span = (nextPoint.time - previousPoint.time).GetInSeconds();
    if (span > GAP_SECONDS && TrackPointMethods::GetRoughDist(previousPoint, nextPoint) > GAP_KM)
        return false;
    const double x = (t - previousPoint.time).GetInSeconds() / span;
    out = TrackPoint(nextPoint.position * x + previousPoint.position * (1 - x), t);
    return true;
}
