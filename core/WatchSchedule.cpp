/*
 * Keeps the watches in a map ordered by id, each with its own due time. A caller waits for
 * TimeToNext and then calls FireDue, passing times of the same clock to both.
 */
#include "core/WatchSchedule.h"

#include <algorithm>

int WatchSchedule::Add(double now, double seconds, const Signal::slot_type& slot)
{
    // The last key is the largest id. Removing 3 from 1, 2, 3 makes 3 the next id again.
    const int id = m_watches.empty() ? 1 : m_watches.rbegin()->first + 1;
    const double interval = std::max(seconds, MIN_INTERVAL);
    Watch watch{interval, now + interval, std::make_unique<Signal>()};
    watch.signal->connect(slot);
    m_watches[id] = std::move(watch);
    return id;
}

bool WatchSchedule::Has(int id) const
{
    return m_watches.count(id) != 0;
}

void WatchSchedule::Remove(int id)
{
    m_watches.erase(id);
}

double WatchSchedule::TimeToNext(double now) const
{
    if (m_watches.empty())
        return -1;
    double nearest = m_watches.begin()->second.next;
    for (const auto& entry : m_watches)
        nearest = std::min(nearest, entry.second.next);
    return std::max(nearest - now, 0.0);
}

void WatchSchedule::FireDue(double now)
{
    for (auto& entry : m_watches) {
        Watch& watch = entry.second;
        if (watch.next > now)
            continue;
        (*watch.signal)(entry.first);
        // Counted from now: with interval 5, a watch due at 10 but fired at 23 is next due at 28.
        watch.next = now + watch.interval;
    }
}
