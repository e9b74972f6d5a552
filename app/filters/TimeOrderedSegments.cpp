#include "app/filters/TimeOrderedSegments.h"

#include <algorithm>

#include "app/filters/TimestampCommands.h"
#include "core/Time.h"
#include "trackbase/TrackData.h"

namespace {

// The first time of the points; null when none has one.
Time FirstTime(const TrackDataI& points)
{
    const int first = TimestampCommands::FirstTimed(points);
    return first < 0 ? Time() : points.GetTrackPoint(first).time;
}

}  // namespace

TimeOrderedSegments::TimeOrderedSegments(const std::vector<TrackDataI*>& segments)
{
    struct Keyed
    {
        Time key;
        TrackDataI* segment;
    };
    std::vector<Keyed> keyed;
    for (TrackDataI* segment : segments) {
        const Time first = FirstTime(*segment);
        keyed.push_back({first.IsNull() && !keyed.empty() ? keyed.back().key : first, segment});
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    int end = 0;
    for (const Keyed& entry : keyed) {
        m_order.push_back(entry.segment);
        end += entry.segment->GetPointCount();
        m_ends.push_back(end);
    }
}

TrackDataI* TimeOrderedSegments::Find(int index, int& local) const
{
    if (index < 0)
        return nullptr;
    const auto at = std::upper_bound(m_ends.begin(), m_ends.end(), index);
    if (at == m_ends.end())
        return nullptr;
    const size_t k = static_cast<size_t>(at - m_ends.begin());
    local = index - (k == 0 ? 0 : m_ends[k - 1]);
    return m_order[k];
}

TrackPoint& TimeOrderedSegments::GetTrackPoint(int index)
{
    int local = 0;
    if (TrackDataI* segment = Find(index, local))
        return segment->GetTrackPoint(local);
    return TrackData::Scratch();
}

const TrackPoint& TimeOrderedSegments::GetTrackPoint(int index) const
{
    int local = 0;
    if (const TrackDataI* segment = Find(index, local))
        return segment->GetTrackPoint(local);
    return TrackPoint::Default();
}
