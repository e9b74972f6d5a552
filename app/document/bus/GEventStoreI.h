#pragma once

#include <utility>

#include <boost/shared_ptr.hpp>

class TrackTreeChangesI;

// The event whose handlers are running, for a handler of priority 1 to 3 to read. Outside a
// delivery (a priority 0 handler on the frame tick included) there is none: the type reads -1
// and the payloads null, -1 and (-1, -1).
class GEventStoreI
{
public:
    virtual ~GEventStoreI() = default;

    // (type, sequence number).
    virtual std::pair<int, int> GetEvent() const = 0;
    // Null when the event has no tree change record.
    virtual boost::shared_ptr<TrackTreeChangesI> GetEventData() const = 0;
    // -1 when the event has no int.
    virtual int GetEventInt() const = 0;
    // (-1, -1) when the event has no pair.
    virtual std::pair<int, int> GetEventPair() const = 0;
};
