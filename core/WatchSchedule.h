#pragma once

#include <map>
#include <memory>

#include <boost/signals2/signal.hpp>

// The watches of a TimeWatcher and their timing, apart from any thread or lock: each watch has
// an id, an interval in seconds and a signal that is fired with the id each time the interval
// has passed. Times are seconds of the watcher's monotonic clock.
class WatchSchedule
{
public:
    typedef boost::signals2::signal<void(int)> Signal;

    // Intervals shorter than this count as this, so a zero interval cannot spin the watcher.
    static constexpr double MIN_INTERVAL = 0.001;

    // The new watch's id is 1 when there is none, otherwise the largest id + 1. It is first due
    // an interval after now.
    int Add(double now, double seconds, const Signal::slot_type& slot);
    bool Has(int id) const;
    // The watch, its signal and its connections go; unknown ids are ignored.
    void Remove(int id);
    // Seconds until the next watch is due, 0 when one is due already, negative when there is
    // no watch at all.
    double TimeToNext(double now) const;
    // Fires every watch that is due, in id order; each is next due an interval after now
    // (missed periods are not made up).
    void FireDue(double now);

private:
    struct Watch
    {
        double interval;
        double next;
        std::unique_ptr<Signal> signal;
    };

    std::map<int, Watch> m_watches;
};
