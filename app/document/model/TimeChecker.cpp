/*
 * Checks and repairs the times of a point sequence in place, through the reference it holds.
 * Marking starts with a walk over neighbours and falls back to a longest ordered subsequence,
 * which lifts the walk's marks before setting its own. Rebuilding works in pairs: Walk measures
 * distances into the shared m_walk and AssignAlong turns them into times, so another Walk in
 * between would lose the measurement. Rebuilding does not mark what it leaves untimed; that takes
 * a later MarkTimeErrors.
 */
#include "app/document/model/TimeChecker.h"

#include <algorithm>
#include <cmath>

#include <boost/optional.hpp>

#include "app/document/model/FilterReasons.h"
#include "trackbase/TrackPointMethods.h"

namespace {

// The floor for a step keeps running distances growing even where points share a position, so
// rebuilt times still advance and a total distance is never zero.
constexpr double MIN_STEP_KM = 0.001;
constexpr double SECONDS_PER_HOUR = 3600;

bool Timed(const TrackPoint& point)
{
    return !point.time.IsNull();
}

}  // namespace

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
    // The walk looks at neighbours only and can report success while valid times still go back
    // further along, so its result is checked again before it is accepted.
    if (!MarkByNeighbours() || !ValidTimesInOrder())
        MarkByLongestSequence();
}

bool TimeChecker::MarkByNeighbours()
{
    // The loop below marks the left point of each pair for a missing time and so never reaches the
    // last one.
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
        // Decides which side of a backward step is at fault. For 10, 50, 20 the 20 still fits
        // after the 10, so the 50 is marked. For 10, 20, 5, 30 the 5 does not fit after the 10 but
        // the 30 passes the 20, so the 5 is marked. For 10, 20, 5, 6 two points in a row lie
        // before the 20, which is no single fault.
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
        // Lifts time marks only, including those the neighbour walk has just set. A point filtered
        // for another reason stays filtered even when its time is kept in the sequence.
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
        // Finds the first run end later than this time; the run before it is the longest this
        // point can extend. With 10, 20, 20, 15 the 15 replaces the first 20 as the end of the
        // runs of length 2, while the finished run 10, 20, 20 stays the result.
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
    // Follows the links back from the end of the longest run; -1 ends the chain, and also skips
    // the loop when no point has a time.
    for (int i = end; i >= 0; i = before[i])
        kept[i] = true;
    return kept;
}

// The timestamp classes and the walks that rebuild missing times.
int TimeChecker::GetTimeClass() const
{
    int timed = 0;
    for (int i = 0; i < m_count; ++i)
        timed += Timed(m_points.GetTrackPoint(i));
    // Comes before the order test, so a fully timed track that runs backwards is ALL_TIMED too;
    // callers must ask IsReversed separately.
    if (timed == m_count)
        return ALL_TIMED;
    if (timed == 0)
        return NONE_TIMED;
    if (TimeAt(0).IsNull() || TimeAt(m_count - 1).IsNull() || IsReversed())
        return ENDS_WRONG;
    return GAPS_INSIDE;
}

bool TimeChecker::IsReversed() const
{
    // Only two real times can be out of order: an untimed end would make the reset clear the
    // recorded times between, which nothing asked for.
    return m_count > 1 && !TimeAt(0).IsNull() && !TimeAt(m_count - 1).IsNull() &&
           !(TimeAt(0) < TimeAt(m_count - 1));
}

bool TimeChecker::RunsBackwards() const
{
    return IsReversed() && TimeAt(m_count - 1) < TimeAt(0);
}

void TimeChecker::SetTime(int index, const Time& time)
{
    TrackPoint& point = m_points.GetTrackPoint(index);
    const int reason = point.GetFilterReason();
    point.time = time;
    // A point filtered for a reason other than its time gets the new time but stays filtered.
    if (!point.IsValid() && (reason == FilterReason::WRONG_TIME || reason == FilterReason::NO_TIME))
        point.SetValid();
    point.SetMode(TrackPointStatus::MODE_TIME_ASSIGNED, true);
    m_changed = true;
}

void TimeChecker::ClearTime(int index)
{
    TrackPoint& point = m_points.GetTrackPoint(index);
    if (point.time.IsNull())
        return;
    point.time.SetNull();
    m_changed = true;
}

// For ENDS_WRONG with the times none, 5, 7, 3, none, the bounds become the 5 and the 3; the 7 is
// cleared, then the 5 because it is not before the 3. With fewer than two timed points the bounds
// meet or cross and nothing changes.
void TimeChecker::ClearTimes(int timeClass)
{
    int first = 0, last = m_count - 1;
    if (timeClass == ENDS_WRONG) {
        while (first < m_count && TimeAt(first).IsNull())
            ++first;
        while (last > first && TimeAt(last).IsNull())
            --last;
    }
    if (first >= last)
        return;
    for (int i = first + 1; i < last; ++i)
        ClearTime(i);
    if (!(TimeAt(first) < TimeAt(last)))
        ClearTime(first);
}

// The entry m_walk[0] belongs to the neighbour of the starting point, and the last entry to the
// returned point. That point may still be untimed when the walk ran to the end of the track, so
// callers test its time.
int TimeChecker::Walk(int from, int direction)
{
    m_walk.clear();
    const int steps = direction < 0 ? from : m_count - from - 1;
    if (steps < 1)
        return -1;
    double distance = 0;
    int at = from;
    for (int step = 0; step < steps; ++step) {
        const int next = at + direction;
        distance += std::max(TrackPointMethods::GetRoughDist(m_points.GetTrackPoint(at),
                                                             m_points.GetTrackPoint(next)),
                             MIN_STEP_KM);
        m_walk.push_back(distance);
        at = next;
        if (!TimeAt(at).IsNull())
            break;
    }
    return at;
}

void TimeChecker::AssignAlong(int first, int direction, const Time& base, double kmh)
{
    for (size_t k = 0; k < m_walk.size(); ++k) {
        const int index = first + static_cast<int>(k) * direction;
        // The walk's last entry is usually the timed point that stopped it, which must keep its
        // time.
        if (!TimeAt(index).IsNull())
            continue;
        // At 36 km/h a walked distance of 0.1 km gives 10 seconds, added to base going forward and
        // subtracted going back.
        const double seconds = m_walk[k] / kmh * SECONDS_PER_HOUR;
        SetTime(index, base + TimeSpan::FromSeconds(direction * seconds));
    }
}

void TimeChecker::RegenerateInterior()
{
    for (int i = 1; i + 1 < m_count; ++i) {
        if (!TimeAt(i).IsNull())
            continue;
        // Starts at the point before the gap so that m_walk[0] is the distance to i. If bounds 40
        // seconds apart enclose steps summing to 0.1, 0.3 and 0.4 km, the speed is 36 km/h and the
        // two inner points get 10 and 30 seconds after base.
        const int end = Walk(i - 1, +1);
        if (end < 0 || TimeAt(end).IsNull())
            return;
        const Time base = TimeAt(i - 1);
        const double hours = (TimeAt(end) - base).GetInHours();
        const double kmh = m_walk.back() / hours;
        // Equal or disordered bounds give no speed: the gap stays for the check to mark.
        if (!base.IsNull() && hours > 0 && std::isfinite(kmh))
            AssignAlong(i, +1, base, kmh);
        i = end;
    }
}

void TimeChecker::SpreadInterior()
{
    const Time first = TimeAt(0);
    const Time last = TimeAt(m_count - 1);
    // One speed needs two ends in order; otherwise the clearing and the gap walk decide what can
    // still be timed.
    if (m_count < 3 || first.IsNull() || last.IsNull() || !(first < last)) {
        ClearTimes(ALL_TIMED);
        RegenerateInterior();
        return;
    }
    // The distances summed in the order the walk sums them, so the times come out the same.
    const auto step = [this](int to) {
        return std::max(TrackPointMethods::GetRoughDist(m_points.GetTrackPoint(to - 1),
                                                        m_points.GetTrackPoint(to)),
                        MIN_STEP_KM);
    };
    // The speed depends on the whole length, so this sum must be complete before the first time is
    // set.
    double total = 0;
    for (int i = 1; i < m_count; ++i)
        total += step(i);
    const double kmh = total / (last - first).GetInHours();
    double distance = 0;
    for (int i = 1; i + 1 < m_count; ++i) {
        distance += step(i);
        SetTime(i, first + TimeSpan::FromSeconds(distance / kmh * SECONDS_PER_HOUR));
    }
}

void TimeChecker::ExtrapolateEnds(double kmh)
{
    // Written as a negation so that a NaN speed is refused along with zero and negative ones.
    if (m_count < 2 || !(kmh > 0))
        return;
    if (TimeAt(0).IsNull()) {
        // This first walk only locates the nearest timed point; its distances count from the wrong
        // end, hence the second walk. If no point is timed, nothing is assigned.
        const int end = Walk(0, +1);
        if (end >= 0 && !TimeAt(end).IsNull()) {
            // Distances back from the first timed point: the walk from it towards the start.
            Walk(end, -1);
            AssignAlong(end - 1, -1, TimeAt(end), kmh);
        }
    }
    if (TimeAt(m_count - 1).IsNull()) {
        const int end = Walk(m_count - 1, -1);
        if (end >= 0 && !TimeAt(end).IsNull()) {
            Walk(end, +1);
            AssignAlong(end + 1, +1, TimeAt(end), kmh);
        }
    }
}

void TimeChecker::SetStart(const Time& start, double kmh)
{
    if (m_count == 0 || start.IsNull())
        return;
    // Replaces a time the first point already has. With the start now timed, ExtrapolateEnds fills
    // only the untimed tail after the last timed point; a speed that is not positive leaves just
    // the start set.
    SetTime(0, start);
    ExtrapolateEnds(kmh);
}
