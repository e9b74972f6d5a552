#pragma once

#include "core/Time.h"

// An interval from a start to an end time; both null by default. Nothing keeps the start
// before the end: IsValid says whether it is. Null times take part in comparisons as 0.
class TimePeriod
{
public:
    TimePeriod() = default;
    TimePeriod(const Time& start, const Time& end);
    TimePeriod(const Time& start, const TimeSpan& length);

    void SetStart(const Time& start) { m_start = start; }
    void SetEnd(const Time& end) { m_end = end; }
    Time GetStart() const { return m_start; }
    Time GetEnd() const { return m_end; }
    TimeSpan GetDuration() const { return m_end - m_start; }

    // Both ends set and the start not after the end; a period of length 0 is valid.
    bool IsValid() const;

    // The later start and the earlier end; the result may be invalid.
    TimePeriod Intersection(const TimePeriod& other) const;
    void Intersect(const TimePeriod& other);
    // The earlier start and the later end.
    TimePeriod Union(const TimePeriod& other) const;
    void Join(const TimePeriod& other);
    // The intersection is valid: periods that only touch intersect.
    bool IsIntersected(const TimePeriod& other) const;
    // The other period lies within this one, ends included.
    bool Contains(const TimePeriod& other) const;

private:
    Time m_start;
    Time m_end;
};
