/*
 * Keeps for each id the current interval and the clock time at which it ends; IsReady compares
 * that time with now. Set must come first, since the other calls do not create entries. Each
 * public method holds the mutex for its whole run, and Restart relies on its caller holding it.
 */
#include "core/IntervalTimer.h"

IntervalTimer::IntervalTimer(boost::shared_ptr<const MonotonicClock> clock)
    : m_clock(std::move(clock))
{}

void IntervalTimer::Restart(Entry& entry, double interval)
{
    entry.current = interval;
    entry.next = m_clock->Now() + interval;
}

void IntervalTimer::Set(int id, double minimum, double maximum, double step)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Entry& entry = m_entries[id];
    // The two zeros, current and next, are filled in by Restart: bounds of 10 and 30 start with an
    // interval of 20.
    entry = Entry{minimum, maximum, 0, step, 0};
    Restart(entry, (minimum + maximum) * 0.5);
}

void IntervalTimer::Reset(int id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_entries.find(id);
    if (found != m_entries.end())
        Restart(found->second, found->second.minimum);
}

void IntervalTimer::Increase(int id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_entries.find(id);
    if (found == m_entries.end())
        return;
    Entry& entry = found->second;
    double longer = entry.current + entry.step;
    // With a current interval of 25, a step of 10 and a maximum of 30, the next one is 30.
    Restart(entry, longer < entry.maximum ? longer : entry.maximum);
}

bool IntervalTimer::IsReady(int id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_entries.find(id);
    if (found == m_entries.end())
        return false;
    Entry& entry = found->second;
    const double now = m_clock->Now();
    if (now < entry.next)
        return false;
    entry.next = now + entry.current;
    return true;
}
