#pragma once

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>

// Seconds on a clock that only moves forward, for timers and intervals (a change of the wall
// clock or of daylight saving time does not disturb it). Code with timing takes one, so tests
// can hand in a clock they advance by hand.
class MonotonicClock
{
public:
    virtual ~MonotonicClock() = default;

    // Seconds since a fixed start; for the system clock that is when the core library was
    // loaded, which is about when the process started.
    virtual double Now() const = 0;

    // Connects a slot called when the clock jumps ahead by other means than the passing of
    // time, so a thread waiting on a deadline of this clock re-checks it. The system clock
    // never jumps and connects nothing.
    virtual boost::signals2::connection ConnectJump(const boost::function<void()>& slot)
    {
        return boost::signals2::connection();
    }

    // The process-wide steady clock.
    static boost::shared_ptr<MonotonicClock> System();
};
