#pragma once

#include <vector>

#include "gps/SlotGuard.h"
#include "gpsdata/TrkNotify.h"

// A party to the process-wide track set's notifications: it hears every notification but its
// own through OnTrkNotify, and raises its own with Notify. Notifications arrive on the thread
// that raised them, loads on the loader's reading thread: OnTrkNotify must be safe there.
//
// The connection ends with the object, which waits for a notification in progress on another
// thread. A receiver whose OnTrkNotify uses its own members calls StopNotifications first in
// its destructor, before those members go.
class TrkNotificator
{
public:
    // Connects to the track set, creating it when needed.
    TrkNotificator();
    // A copy is not connected; assignment keeps the target's own connection.
    TrkNotificator(const TrkNotificator& other);
    TrkNotificator& operator=(const TrkNotificator& other);
    virtual ~TrkNotificator() = default;

    // Raises a notification with this object as sender.
    void Notify(TrkNotify::EventID event, const std::vector<int>& guids);
    // Fires the track set's notification signal with the record as given.
    void Notify(const TrkNotify& notify);

    // Passes the record to OnTrkNotify unless this object raised it.
    void OnTrkNotifyInternal(const TrkNotify& notify);
    virtual void OnTrkNotify(const TrkNotify& notify);

protected:
    void StopNotifications() { m_slot.Close(); }

private:
    SlotGuard m_slot;
};
