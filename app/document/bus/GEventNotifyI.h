#pragma once

#include <boost/shared_ptr.hpp>

class TrackTreeChangesI;

// Raising events on the bus (GUI thread only). An event goes to the handlers of priorities 3,
// 2 and 1 before the call returns, unless a handler is raising it: then it follows the event
// being delivered. Priority 0 handlers hear of it on the next frame tick.
class GEventNotifyI
{
public:
    virtual ~GEventNotifyI() = default;

    // An event without payload (types in GEventTypes.h).
    virtual void Notify(int type) = 0;
    // Event 0 with a published tree change record.
    virtual void NotifyData(const boost::shared_ptr<TrackTreeChangesI>& changes) = 0;
    // Event 1 with an int (the saved file's id).
    virtual void NotifyInt(int value) = 0;
    // An event of the given type with two ints (a segment id and a point index).
    virtual void NotifyPair(int type, int first, int second) = 0;
};
