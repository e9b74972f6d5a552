#pragma once

#include <boost/shared_ptr.hpp>
#include <boost/signals2/signal.hpp>

#include "core/MonotonicClock.h"

// A periodic timer service with its own thread, for coarse checks of background services: each
// watch fires its slot with the watch's id every given number of seconds. The service stops by
// itself when the application enters its closing stage (AppExit).
//
// Slots run on the watcher thread with the watcher's lock held: a slot must return quickly and
// must not call AddWatch, FindWatch or RemoveWatch of the same watcher.
class TimeWatcher
{
public:
    typedef boost::signals2::signal<void(int)>::slot_type Slot;

    // Stops and joins the thread; the watches and their connections go with it.
    virtual ~TimeWatcher() = default;

    // Returns the new watch's id: 1 when there is no watch, otherwise the largest id + 1. The
    // first firing comes the given number of seconds from now.
    virtual int AddWatch(double seconds, const Slot& slot) = 0;
    // The id itself when that watch exists, 0 otherwise.
    virtual double FindWatch(int id) = 0;
    // Removes the watch; its slot is never called again once this returns.
    virtual void RemoveWatch(int id) = 0;

    // A new watcher on the steady clock, or on the given one; the caller deletes it.
    static TimeWatcher* Create();
    static TimeWatcher* Create(boost::shared_ptr<MonotonicClock> clock);
};
