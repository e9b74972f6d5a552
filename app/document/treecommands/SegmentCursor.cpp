/*
 * Finds where one segment of a merge is at a given time: at a point of its own, or at a place
 * interpolated between the valid points around that time. Two pointers, the previous and the next
 * valid point, move forward together through the caller's array, so a whole pass walks the points
 * once. After Reset the pass can start again from the first valid point.
 */
#include "app/document/treecommands/SegmentCursor.h"

#include "trackbase/TrackPointMethods.h"

namespace {

// Positions further apart than this in time and in space are a gap, never bridged.
const double GAP_SECONDS = 20;
const double GAP_KM = 0.04;

}  // namespace

SegmentCursor::SegmentCursor(const std::vector<TrackPoint>& points, int first)
    : m_first(first >= 0 && first < static_cast<int>(points.size()) ? points.data() + first
                                                                    : nullptr),
      m_end(points.data() + points.size())
{
    Reset();
}

void SegmentCursor::Reset()
{
    m_previous = m_first;
    m_next = m_first ? NextValid(m_first) : nullptr;
}

const TrackPoint* SegmentCursor::NextValid(const TrackPoint* p) const
{
    for (++p; p != m_end; ++p) {
        if (p->IsValid())
            return p;
    }
    return nullptr;
}

void SegmentCursor::AdvanceTo(double at)
{
    while (m_next && m_next->time.GetAbsSeconds() <= at) {
        m_previous = m_next;
        m_next = NextValid(m_next);
    }
}

bool SegmentCursor::SampleAt(const Time& t, Sample& out)
{
    if (!m_previous)
        return false;
    // Times are compared as seconds: this runs for every point of a merge.
    const double at = t.GetAbsSeconds();
    AdvanceTo(at);
    const TrackPoint& previous = *m_previous;
    if (previous.time.GetAbsSeconds() == at) {
        out.point = &previous;
        return true;
    }
    // Previous lies after t only before the segment starts, while it is still the first valid
    // point.
    if (previous.time.GetAbsSeconds() > at || !m_next)
        return false;
    const TrackPoint& next = *m_next;
    const double span = (next.time - previous.time).GetInSeconds();
    // Both limits must be passed: a long pause on nearly the same spot is still bridged.
    if (span > GAP_SECONDS && TrackPointMethods::GetRoughDist(previous, next) > GAP_KM)
        return false;
    // With previous at 100 s, next at 110 s and t at 103 s, x is 0.3: three tenths of next plus
    // seven tenths of previous. AdvanceTo has left next later than t, so the span is not zero.
    const double x = (t - previous.time).GetInSeconds() / span;
    out.point = nullptr;
    out.position = next.position * x + previous.position * (1 - x);
    out.hasElevation = next.HasElevation() && previous.HasElevation();
    return true;
}
