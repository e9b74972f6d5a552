/*
 * Finds points with missing or disordered times and marks them in place, in two stages.
 * MarkTimeErrors first tries a cheap walk over neighbours and checks the outcome; only when that
 * fails does the costlier search over the whole sequence run, replacing the time marks the walk
 * made.
 */
#include "app/document/TimeChecker.h"

#include <algorithm>

#include <boost/optional.hpp>

#include "app/document/FilterReasons.h"

TimeChecker::TimeChecker(TrackDataI& points) : m_points(points), m_count(points.GetPointCount()) {}

void TimeChecker::Mark(int index, int reason)
{
    m_points.GetTrackPoint(index).SetFilterReason(reason);
}

bool TimeChecker::ValidTimesIncrease() const
{
    const Time* previous = nullptr;
    for (int i = 0; i < m_count; ++i) {
        const TrackPoint& point = m_points.GetTrackPoint(i);
        if (!point.IsValid())
            continue;
        // Invalid points are skipped, so a time is compared with the last valid one, however far
        // back. Equal times fail too.
        if (point.time.IsNull() || (previous && !(*previous < point.time)))
            return false;
        previous = &point.time;
    }
    return true;
}

void TimeChecker::MarkTimeErrors()
{
    if (m_count == 0 || ValidTimesIncrease())
        return;
    // The second check is needed because the walk compares neighbours whether or not they are
    // marked, and so can succeed while the valid times are still out of order.
    if (!MarkByNeighbours() || !ValidTimesIncrease())
        MarkByLongestSequence();
}

bool TimeChecker::MarkByNeighbours()
{
    // The loop below stops one short of the end, so the last point is tested for a missing time
    // here.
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
        if (beforeGap && !(*beforeGap < time))
            return false;
        beforeGap.reset();
        if (time < next)
            continue;
        // Decides which point of a falling pair is at fault. In 10, 30, 20 it is the 30, as 10 to
        // 20 ascends; in 15, 30, 10, 40 it is the 10, as 30 to 40 ascends; 15, 30, 10, 20 fits
        // neither way and needs the long sequence.
        if (next.IsNull())
            beforeGap = time;
        else if (time == next)
            Mark(i, FilterReason::WRONG_TIME);
        else if (i >= 1 && TimeAt(i - 1) < next)
            Mark(i, FilterReason::WRONG_TIME);
        else if (i + 2 < m_count && !(time < TimeAt(i + 2)))
            longSequence = true;
        else
            Mark(i + 1, FilterReason::WRONG_TIME);
    }
    return !longSequence;
}

void TimeChecker::MarkByLongestSequence()
{
    const std::vector<bool> kept = LongestIncreasing();
    for (int i = 0; i < m_count; ++i) {
        TrackPoint& point = m_points.GetTrackPoint(i);
        const int reason = point.GetFilterReason();
        const bool timed = !point.time.IsNull();
        // Lifts only marks about time; a kept point filtered for another reason stays filtered.
        if (!point.IsValid() &&
            (reason == FilterReason::WRONG_TIME || (reason == FilterReason::NO_TIME && timed)))
            point.SetValid();
        if (!timed)
            point.SetFilterReason(FilterReason::NO_TIME);
        else if (!kept[i])
            point.SetFilterReason(FilterReason::WRONG_TIME);
    }
}

std::vector<bool> TimeChecker::LongestIncreasing() const
{
    // Patience sorting: tails[k] is the index ending the best run of length k + 1 found so far,
    // and each point remembers the end of the run it extends.
    std::vector<int> tails;
    std::vector<int> before(m_count, -1);
    for (int i = 0; i < m_count; ++i) {
        const Time& time = TimeAt(i);
        if (time.IsNull())
            continue;
        // The first tail not earlier than this time is replaced, so an equal time never lengthens
        // a run. For 10, 30, 20, 40 the 20 takes the place of 30, 40 extends it, and 10, 20, 40
        // are kept.
        const auto slot = std::lower_bound(
            tails.begin(), tails.end(), time,
            [this](int index, const Time& value) { return TimeAt(index) < value; });
        if (slot != tails.begin())
            before[i] = *(slot - 1);
        if (slot == tails.end())
            tails.push_back(i);
        else
            *slot = i;
    }
    std::vector<bool> kept(m_count, false);
    // The tails need not form a run themselves, as later points overwrite lower slots; the links
    // from the last tail do. With no timed point nothing is kept.
    for (int i = tails.empty() ? -1 : tails.back(); i >= 0; i = before[i])
        kept[i] = true;
    return kept;
}
