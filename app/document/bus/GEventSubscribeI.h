#pragma once

#include <set>

#include <boost/function.hpp>

// Registering for events. There is no way to unsubscribe: a subscriber lives as long as the
// program's main window, and the bus stops delivering when the application starts closing.
class GEventSubscribeI
{
public:
    typedef boost::function<void()> Handler;

    virtual ~GEventSubscribeI() = default;

    // Calls handler for every event whose type is in types. Priorities 3, 2 and 1 are called at
    // once, in that order; priority 0 once per frame tick, however many of its events came.
    // An empty handler or a priority outside 0 to 3 is ignored.
    virtual void Subscribe(const std::set<int>& types, const Handler& handler, int priority) = 0;
};
