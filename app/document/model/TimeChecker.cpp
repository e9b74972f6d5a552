#include "app/document/model/TimeChecker.h"

#include <algorithm>

#include <boost/optional.hpp>

#include "app/document/model/FilterReasons.h"

TimeChecker::TimeChecker(TrackDataI& points) : m_points(points), m_count(points.GetPointCount()) {}

void TimeChecker::Mark(int index, int reason)
{
    m_points.GetTrackPoint(index).SetFilterReason(reason);
}

bool TimeChecker::ValidTimesInOrder() const
{
    const Time* previous = nullptr;
    for (int i = 0; i < m_count; ++i) {
        const TrackPoint& point = m_points.GetTrackPoint(i);
        if (!point.IsValid())
            continue;
        if (point.time.IsNull() || (previous && point.time < *previous))
            return false;
        previous = &point.time;
    }
    return true;
}

void TimeChecker::MarkTimeErrors()
{
    if (m_count == 0 || ValidTimesInOrder())
        return;
    if (!MarkByNeighbours() || !ValidTimesInOrder())
        MarkByLongestSequence();
}

bool TimeChecker::MarkByNeighbours()
{
    if (TimeAt(m_count - 1).IsNull())
        Mark(m_count - 1, FilterReason::NO_TIME);
    // The time before a gap of untimed points, which the points after the gap must pass.
    boost::optional<Time> beforeGap;
    bool longSequence = false;
    for (int i = 0; i + 1 < m_count; ++i) {
        const Time& time = TimeAt(i);
        const Time& next = TimeAt(i + 1);
        if (time.IsNull())
            Mark(i, FilterReason::NO_TIME);
        if (beforeGap && time < *beforeGap)
            return false;
        beforeGap.reset();
        if (!(next < time) && !next.IsNull())
            continue;
        if (next.IsNull())
            beforeGap = time;
        else if (i >= 1 && !(next < TimeAt(i - 1)))
            Mark(i, FilterReason::WRONG_TIME);
        else if (i + 2 < m_count && TimeAt(i + 2) < time)
            longSequence = true;
        else
            Mark(i + 1, FilterReason::WRONG_TIME);
    }
    return !longSequence;
}

void TimeChecker::MarkByLongestSequence()
{
    const std::vector<bool> kept = LongestInOrder();
    for (int i = 0; i < m_count; ++i) {
        TrackPoint& point = m_points.GetTrackPoint(i);
        const int reason = point.GetFilterReason();
        const bool timed = !point.time.IsNull();
        if (!point.IsValid() &&
            (reason == FilterReason::WRONG_TIME || (reason == FilterReason::NO_TIME && timed)))
            point.SetValid();
        if (!timed)
            point.SetFilterReason(FilterReason::NO_TIME);
        else if (!kept[i])
            point.SetFilterReason(FilterReason::WRONG_TIME);
    }
}

std::vector<bool> TimeChecker::LongestInOrder() const
{
    // Patience sorting: tails[k] is the index ending the best run of length k + 1 found so far
    // (the one with the earliest last time), and each point remembers the end of the run it
    // extends; a time equal to a run's last extends that run. Of several longest runs the one
    // completed first is kept, so a point that jumps back loses to the earlier points.
    std::vector<int> tails;
    std::vector<int> before(m_count, -1);
    int end = -1;
    for (int i = 0; i < m_count; ++i) {
        const Time& time = TimeAt(i);
        if (time.IsNull())
            continue;
        const auto slot = std::upper_bound(
            tails.begin(), tails.end(), time,
            [this](const Time& value, int index) { return value < TimeAt(index); });
        if (slot != tails.begin())
            before[i] = *(slot - 1);
        if (slot == tails.end()) {
            tails.push_back(i);
            end = i;
        } else {
            *slot = i;
        }
    }
    std::vector<bool> kept(m_count, false);
    for (int i = end; i >= 0; i = before[i])
        kept[i] = true;
    return kept;
}
