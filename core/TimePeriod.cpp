/*
 * Combines and compares intervals by picking the earlier or later of their ends, without checking
 * validity on the way in. Intersect and Join store what Intersection and Union return.
 */
#include "core/TimePeriod.h"

#include <algorithm>

TimePeriod::TimePeriod(const Time& start, const Time& end) : m_start(start), m_end(end) {}

TimePeriod::TimePeriod(const Time& start, const TimeSpan& length)
    : m_start(start), m_end(start + length)
{}

bool TimePeriod::IsValid() const
{
    return !m_start.IsNull() && !m_end.IsNull() && m_start <= m_end;
}

TimePeriod TimePeriod::Intersection(const TimePeriod& other) const
{
    // Periods 10-20 and 30-40 give start 30 and end 20, which IsValid rejects; IsIntersected
    // relies on this.
    return TimePeriod(std::max(m_start, other.m_start), std::min(m_end, other.m_end));
}

void TimePeriod::Intersect(const TimePeriod& other)
{
    *this = Intersection(other);
}

TimePeriod TimePeriod::Union(const TimePeriod& other) const
{
    // A gap is covered too: 10-20 and 30-40 give 10-40.
    return TimePeriod(std::min(m_start, other.m_start), std::max(m_end, other.m_end));
}

void TimePeriod::Join(const TimePeriod& other)
{
    *this = Union(other);
}

bool TimePeriod::IsIntersected(const TimePeriod& other) const
{
    return Intersection(other).IsValid();
}

bool TimePeriod::Contains(const TimePeriod& other) const
{
    return m_start <= other.m_start && other.m_end <= m_end;
}
