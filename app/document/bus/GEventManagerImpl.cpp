/*
 * Queues events under rising sequence numbers and walks handlers through them. A payload is stored
 * under m_next first; Raise then records the type under the same number and, unless a delivery is
 * running, loops until m_delivered catches up. The getters look up their maps at m_delivered,
 * which ties what a handler reads to the event it was called for. Records outlive their delivery
 * until the frame tick, which works out from them which priority 0 handlers to call and then
 * erases them.
 */
#include "app/document/bus/GEventManagerImpl.h"

#include <boost/make_shared.hpp>

#include "app/document/bus/FrameTick.h"
#include "app/document/bus/OptionsNotificatorImpl.h"
#include "core/AppExit.h"
#include "core/Singleton.h"

namespace {

// Made on first use, so a factory can be set before any bus exists, whatever the order of static
// initialisation.
GEventManagerImpl::NotificatorFactory& Factory()
{
    static GEventManagerImpl::NotificatorFactory factory =
        GEventManagerImpl::DefaultNotificatorFactory();
    return factory;
}

// Walks both sorted sets in step, always advancing the smaller value. For {2, 5} and {3, 5}: 2 is
// passed, then 3, and the two 5s meet. An empty set meets nothing.
bool Intersect(const std::set<int>& a, const std::set<int>& b)
{
    auto first = a.begin();
    auto second = b.begin();
    while (first != a.end() && second != b.end()) {
        if (*first < *second)
            ++first;
        else if (*second < *first)
            ++second;
        else
            return true;
    }
    return false;
}

}  // namespace

// Marks a delivery as running and, however it ends, as over; a handler's exception also moves
// the bus past the event whose handlers threw.
class GEventManagerImpl::Delivery
{
public:
    explicit Delivery(GEventManagerImpl& bus) : m_bus(bus) { m_bus.m_delivering = true; }
    ~Delivery() { m_bus.m_delivering = false; }
    Delivery(const Delivery&) = delete;
    Delivery& operator=(const Delivery&) = delete;

    // Advances in its destructor, so m_delivered keeps naming the current event while its handlers
    // run, yet moves on when one throws. Without that, the next raise would deliver the same event
    // again.
    class Step
    {
    public:
        explicit Step(int& delivered) : m_delivered(delivered) {}
        ~Step() { ++m_delivered; }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        int& m_delivered;
    };

private:
    GEventManagerImpl& m_bus;
};

GEventManagerImpl& GEventManagerImpl::Instance()
{
    return Singleton<GEventManagerImpl>::Instance();
}

GEventManagerImpl::NotificatorFactory GEventManagerImpl::DefaultNotificatorFactory()
{
    return [](GEventNotifyI& bus) -> boost::shared_ptr<void> {
        return boost::make_shared<OptionsNotificatorImpl>(bus);
    };
}

void GEventManagerImpl::SetNotificatorFactory(const NotificatorFactory& factory)
{
    Factory() = factory;
}

GEventManagerImpl::GEventManagerImpl()
{
    // A bus made after the running stage starts out silent, without waiting for another stage
    // signal.
    m_exiting = AppExit::GetStage() != AppExit::Running;
    m_exit = AppExit::GetSignal().connect([this](int stage) {
        if (stage != AppExit::Running)
            m_exiting = true;
    });
    m_tick = ConnectFrameTick([this] { OnFrameTick(); });
    if (Factory())
        m_notificator = Factory()(*this);
}

// Members go in reverse order of declaration: the notificator is released first, then the two
// connections, and only then the maps and subscriptions that their callbacks use.
GEventManagerImpl::~GEventManagerImpl() = default;

void GEventManagerImpl::Notify(int type)
{
    Raise(type);
}

void GEventManagerImpl::NotifyData(const boost::shared_ptr<TrackTreeChangesI>& changes)
{
    if (m_exiting)
        return;
    // Stored before Raise, which may deliver at once and takes this same number; afterwards m_next
    // would already name the following event.
    m_data[m_next] = changes;
    Raise(GEvent::TREE_CHANGED);
}

void GEventManagerImpl::NotifyInt(int value)
{
    if (m_exiting)
        return;
    m_ints[m_next] = value;
    Raise(GEvent::FILE_SAVED);
}

void GEventManagerImpl::NotifyPair(int type, int first, int second)
{
    if (m_exiting)
        return;
    m_pairs[m_next] = std::make_pair(first, second);
    Raise(type);
}

void GEventManagerImpl::Subscribe(const std::set<int>& types, const Handler& handler, int priority)
{
    if (!handler || priority < 0 || priority > 3)
        return;
    m_subscriptions[priority].push_back({types, handler});
}

void GEventManagerImpl::Raise(int type)
{
    if (m_exiting)
        return;
    m_types[m_next++] = type;
    // Inside a handler the event only waits here; the loop in DeliverWaiting further up the stack
    // picks it up.
    if (!m_delivering)
        DeliverWaiting();
}

void GEventManagerImpl::DeliverWaiting()
{
    Delivery delivery(*this);
    // Both bounds are read anew each round. If a handler of event 5 raises event 6, m_next becomes
    // 7, so after 5 has passed priority 1 the loop goes on with 6.
    while (m_delivered < m_next && !m_exiting) {
        Delivery::Step step(m_delivered);
        const int type = Lookup(m_types, m_delivered, -1);
        for (int priority = 3; priority >= 1; --priority)
            CallPriority(priority, type);
    }
}

// Handlers subscribed meanwhile wait for the next event.
void GEventManagerImpl::CallPriority(int priority, int type)
{
    Subscriptions& subscriptions = m_subscriptions[priority];
    const size_t count = subscriptions.size();
    for (size_t i = 0; i < count && !m_exiting; ++i) {
        if (subscriptions[i].types.count(type))
            subscriptions[i].handler();
    }
}

void GEventManagerImpl::OnFrameTick()
{
    if (m_exiting)
        return;
    std::set<int> types;
    // A tick may come while a handler keeps a modal loop turning. The event at m_delivered and
    // those behind it are then left out, and their records stay for a later tick.
    for (auto event = m_types.begin(); event != m_types.end() && event->first < m_delivered;
         ++event)
        types.insert(event->second);
    if (types.empty())
        return;
    // Drops the records on leaving the function, even when a handler throws, so that the same
    // events do not call priority 0 again at the next tick.
    struct DropAtEnd
    {
        GEventManagerImpl& bus;
        ~DropAtEnd() { bus.DropDelivered(); }
    } drop{*this};
    Subscriptions& subscriptions = m_subscriptions[0];
    const size_t count = subscriptions.size();
    for (size_t i = 0; i < count && !m_exiting; ++i) {
        if (Intersect(subscriptions[i].types, types))
            subscriptions[i].handler();
    }
}

void GEventManagerImpl::DropDelivered()
{
    // The record at m_delivered itself stays: with events 3, 4 and 5 recorded and m_delivered at
    // 5, only 3 and 4 go.
    m_types.erase(m_types.begin(), m_types.lower_bound(m_delivered));
    m_data.erase(m_data.begin(), m_data.lower_bound(m_delivered));
    m_ints.erase(m_ints.begin(), m_ints.lower_bound(m_delivered));
    m_pairs.erase(m_pairs.begin(), m_pairs.lower_bound(m_delivered));
}

template <class Map>
typename Map::mapped_type GEventManagerImpl::Lookup(const Map& map, int sequence,
                                                    const typename Map::mapped_type& none)
{
    // A missing number is normal, since a payload map has entries only for events raised with that
    // kind of payload.
    auto found = map.find(sequence);
    return found == map.end() ? none : found->second;
}

std::pair<int, int> GEventManagerImpl::GetEvent() const
{
    // Outside a delivery the type is -1, but the second value is still the number of the next
    // event to deliver.
    const int type = m_delivering ? Lookup(m_types, m_delivered, -1) : -1;
    return std::make_pair(type, m_delivered);
}

boost::shared_ptr<TrackTreeChangesI> GEventManagerImpl::GetEventData() const
{
    if (!m_delivering)
        return boost::shared_ptr<TrackTreeChangesI>();
    return Lookup(m_data, m_delivered, boost::shared_ptr<TrackTreeChangesI>());
}

int GEventManagerImpl::GetEventInt() const
{
    return m_delivering ? Lookup(m_ints, m_delivered, -1) : -1;
}

std::pair<int, int> GEventManagerImpl::GetEventPair() const
{
    return m_delivering ? Lookup(m_pairs, m_delivered, std::make_pair(-1, -1))
                        : std::make_pair(-1, -1);
}
