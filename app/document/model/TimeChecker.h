#pragma once

#include <vector>

#include "trackbase/TrackDataI.h"

// Marks the points of a sequence whose time is missing (reason 16) or out of order (reason 11).
//
// Equal times are in order: a logger that writes whole seconds gives several fixes the same
// one, and the time is right, only coarse. When the valid points already carry non-null times
// that never go back nothing changes, so earlier marks stay. Otherwise a walk over neighbouring
// points settles single faults (a point out of line with both neighbours). Runs of disorder,
// and any outcome of the walk that would still leave valid times out of order, go to the long
// sequence: a longest subsequence of the timed points whose times never go back stays valid,
// every other timed point is marked 11, and earlier time marks are lifted first. Points without
// time never join that subsequence.
//
// The walks rebuild missing times from the distance travelled at a constant speed (km/h,
// distances km on a flat Earth, each step at least 1 m). A point given a time gets the
// MODE_TIME_ASSIGNED bit and, when it was marked for its time (11, or 16 while it now has
// one), is valid again. A gap whose bounding times are equal or out of order has no speed:
// its points stay without time, for the check to mark.
class TimeChecker
{
public:
    // The points must outlive the checker; their count is taken now.
    explicit TimeChecker(TrackDataI& points);

    void MarkTimeErrors();

    // 1 every point has a time (also none at all), 2 no point has one, 3 some have and the
    // first or last has none or the first is not before the last, 4 the rest.
    enum TimeClass
    {
        ALL_TIMED = 1,
        NONE_TIMED = 2,
        ENDS_WRONG = 3,
        GAPS_INSIDE = 4
    };
    int GetTimeClass() const;
    // More than one point, the first and the last timed, and the first not before the last.
    bool IsReversed() const;
    // The same with the last before the first: times that go back, not only coarse ones.
    bool RunsBackwards() const;

    // Clears the times strictly between the first and the last point (for ENDS_WRONG: the
    // first and the last that have one), and the first of them too when it is not before the
    // last.
    void ClearTimes(int timeClass);
    // Times for every run of untimed points between two timed ones, at the speed between them.
    void RegenerateInterior();
    // What ClearTimes(ALL_TIMED) and then RegenerateInterior make of a sequence whose first
    // time is before its last: every point between them timed by its distance from the first at
    // the one speed from the first time to the last. In two walks over the points, without
    // keeping their distances.
    void SpreadInterior();
    // Times for the untimed points before the first and after the last timed point.
    void ExtrapolateEnds(double kmh);
    // The first point starts at start, the untimed points after it follow at the speed.
    void SetStart(const Time& start, double kmh);
    // Whether a walk or a clearing changed a time.
    bool TimesChanged() const { return m_changed; }

private:
    const Time& TimeAt(int index) const { return m_points.GetTrackPoint(index).time; }
    void Mark(int index, int reason);
    // Every valid point has a time, not before the valid point before it.
    bool ValidTimesInOrder() const;
    // The neighbour walk; false when it hands over to the long sequence.
    bool MarkByNeighbours();
    void MarkByLongestSequence();
    // The indexes of one longest subsequence of the timed points whose times never go back.
    std::vector<bool> LongestInOrder() const;

    // Walks from a point towards d (+1, -1) until the first point that has a time, recording
    // the running distance of each step in m_walk; the point where it stopped, or -1 when
    // there is no step.
    int Walk(int from, int direction);
    // The k-th walked point from first on gets base + m_walk[k] / kmh hours; only points
    // without time, and with a direction of -1 the distances count back from base.
    void AssignAlong(int first, int direction, const Time& base, double kmh);
    void SetTime(int index, const Time& time);
    void ClearTime(int index);

    TrackDataI& m_points;
    int m_count;
    std::vector<double> m_walk;
    bool m_changed = false;
};
