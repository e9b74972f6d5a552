#pragma once

#include <atomic>
#include <deque>
#include <map>
#include <utility>

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>

#include "app/document/bus/GEventNotifyI.h"
#include "app/document/bus/GEventStoreI.h"
#include "app/document/bus/GEventSubscribeI.h"
#include "app/document/bus/GEventTypes.h"

// The program's event bus: raisers name an event by type and may attach one payload; handlers
// subscribe to sets of types at priorities 0 to 3. GUI thread only, no locks.
//
// Delivery: every event gets a sequence number. Priorities 3, 2, 1 are called at once, in that
// order and in subscription order; an event raised by a handler waits until the event being
// delivered has reached priority 1, so payloads always belong to the event whose handlers run.
// If a handler throws, the exception goes on to the raiser, the bus moves past that event and
// delivers the ones still waiting with the next raise.
//
// Frame tick: each priority 0 handler is called once if any event of its types was delivered
// since the last tick; then the delivered events are dropped, including those that priority 0
// handlers raised meanwhile (they reached priorities 3 to 1 at once, never priority 0).
//
// Life: created on first Instance(); from the application's closing stage on, nothing is
// recorded or delivered, since subscribers may already be gone. The options notificator that
// turns settings changes into VIEW_SETTINGS and UNIT_OPTIONS comes from a factory
// (OptionsNotificatorImpl unless another is set before the bus is made).
class GEventManagerImpl : public GEventNotifyI, public GEventSubscribeI, public GEventStoreI
{
public:
    // Makes the object that raises settings events on the bus; it lives as long as the bus.
    // It must not reach the bus through Instance() while being made.
    typedef boost::function<boost::shared_ptr<void>(GEventNotifyI&)> NotificatorFactory;

    static GEventManagerImpl& Instance();
    // The factory in place until another is set: an OptionsNotificatorImpl on the bus.
    static NotificatorFactory DefaultNotificatorFactory();
    // For the buses made after the call; an empty factory makes buses without one.
    static void SetNotificatorFactory(const NotificatorFactory& factory);

    // A bus of its own; the program uses Instance().
    GEventManagerImpl();
    ~GEventManagerImpl() override;
    GEventManagerImpl(const GEventManagerImpl&) = delete;
    GEventManagerImpl& operator=(const GEventManagerImpl&) = delete;

    void Notify(int type) override;
    void NotifyData(const boost::shared_ptr<TrackTreeChangesI>& changes) override;
    void NotifyInt(int value) override;
    void NotifyPair(int type, int first, int second) override;

    void Subscribe(const std::set<int>& types, const Handler& handler, int priority) override;

    std::pair<int, int> GetEvent() const override;
    boost::shared_ptr<TrackTreeChangesI> GetEventData() const override;
    int GetEventInt() const override;
    std::pair<int, int> GetEventPair() const override;

    bool HasNotificator() const { return m_notificator != nullptr; }

private:
    struct Subscription
    {
        std::set<int> types;
        Handler handler;
    };
    // A deque keeps the subscription being called in place when a handler subscribes.
    typedef std::deque<Subscription> Subscriptions;

    class Delivery;

    // Records the event under the next sequence number; delivers unless a delivery runs.
    void Raise(int type);
    void DeliverWaiting();
    void CallPriority(int priority, int type);
    void OnFrameTick();
    // Drops the records of the events that have reached priorities 3 to 1.
    void DropDelivered();
    template <class Map>
    static typename Map::mapped_type Lookup(const Map& map, int sequence,
                                            const typename Map::mapped_type& none);

    Subscriptions m_subscriptions[4];
    int m_next = 0;
    int m_delivered = 0;  // the sequence number being delivered, or the next to deliver
    bool m_delivering = false;
    std::map<int, int> m_types;
    std::map<int, boost::shared_ptr<TrackTreeChangesI>> m_data;
    std::map<int, int> m_ints;
    std::map<int, std::pair<int, int>> m_pairs;
    // Set by the application's stage signal, which any thread may announce.
    std::atomic<bool> m_exiting{false};
    boost::signals2::scoped_connection m_tick;
    boost::signals2::scoped_connection m_exit;
    boost::shared_ptr<void> m_notificator;
};
