#pragma once

#include <map>
#include <mutex>

#include "core/MonotonicClock.h"

// Per integer id, a waiting interval that can grow step by step up to a maximum (a back-off),
// and whether the id's time has come. Safe from several threads; not copied.
class IntervalTimer
{
public:
    explicit IntervalTimer(
        boost::shared_ptr<const MonotonicClock> clock = MonotonicClock::System());

    IntervalTimer(const IntervalTimer&) = delete;
    IntervalTimer& operator=(const IntervalTimer&) = delete;

    // Creates or replaces the id's entry; the first interval is halfway between the bounds.
    void Set(int id, double minimum, double maximum, double step);
    // Back to the minimum interval, counted from now. Unknown ids are ignored.
    void Reset(int id);
    // One step longer, at most the maximum, counted from now. Unknown ids are ignored.
    void Increase(int id);
    // True once the interval has passed; the next interval then starts from now, so a late
    // caller does not get a burst of ready answers. False for an unknown id.
    bool IsReady(int id);

private:
    struct Entry
    {
        double minimum;
        double maximum;
        double current;
        double step;
        double next;
    };

    void Restart(Entry& entry, double interval);

    boost::shared_ptr<const MonotonicClock> m_clock;
    std::mutex m_mutex;
    std::map<int, Entry> m_entries;
};
