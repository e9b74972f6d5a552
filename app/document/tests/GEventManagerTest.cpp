/*
 * Checks the event bus: a notification calls the handlers of priorities 3, 2 and 1 before it
 * returns, while priority 0 waits for FireFrameTick. Handlers take no arguments and ask the bus
 * for the current event and its payload. An event raised inside a handler queues behind the one
 * being delivered. Each test has a bus of its own, but the frame tick, the notificator factory and
 * the application's closing stage belong to the whole program, so the tests that change the last
 * two restore the factory or run in a child process.
 */
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>

#include <gtest/gtest.h>

#include "app/document/bus/FrameTick.h"
#include "app/document/bus/GEventManagerImpl.h"
#include "app/document/tree/TrackTreeEventDataImpl.h"
#include "core/AppExit.h"
#include "trackbase/TrackTree.h"

namespace {

// What handlers saw, in order: "<name><type>" per call.
struct Log
{
    std::string calls;
};

// The handler asks the bus for the event type when it is called. It holds bus and log by
// reference, so both must outlive the subscription; name is copied, as the callers pass
// temporaries.
GEventSubscribeI::Handler Record(const GEventManagerImpl& bus, Log& log, const std::string& name)
{
    return [&bus, &log, name] { log.calls += name + std::to_string(bus.GetEvent().first) + " "; };
}

}  // namespace

TEST(GEventManager, CallsPriorities3To1AtOnceAndPriority0OnTheTick)
{
    GEventManagerImpl bus;
    Log log;
    bus.Subscribe({4}, Record(bus, log, "zero"), 0);
    bus.Subscribe({4}, Record(bus, log, "one"), 1);
    bus.Subscribe({4, 5}, Record(bus, log, "three"), 3);
    bus.Subscribe({5}, Record(bus, log, "two"), 2);
    bus.Subscribe({4}, Record(bus, log, "two"), 2);
    bus.Subscribe({4}, GEventSubscribeI::Handler(), 1);  // empty: ignored
    // Priorities run from 0 to 3. A handler subscribed outside that range is never called, so
    // "bad" appears nowhere in the log.
    bus.Subscribe({4}, Record(bus, log, "bad"), 4);
    bus.Subscribe({4}, Record(bus, log, "bad"), -1);
    bus.Notify(4);
    EXPECT_EQ(log.calls, "three4 two4 one4 ");
    bus.Notify(6);
    EXPECT_EQ(log.calls, "three4 two4 one4 ");
    // The tick runs outside any event, so GetEvent gives type -1 and the log gains "zero" followed
    // by "-1".
    FireFrameTick();
    EXPECT_EQ(log.calls, "three4 two4 one4 zero-1 ");
}

TEST(GEventManager, EventsRaisedByHandlersFollowTheEventBeingDelivered)
{
    GEventManagerImpl bus;
    std::string log;
    bool raised = false;
    bus.Subscribe(
        {7, 1},
        [&] {
            log += "3:" + std::to_string(bus.GetEvent().first) + " ";
            // The handler also listens to type 1, the type NotifyInt raises, so without this flag
            // it would raise new events at each of its own and never finish.
            if (!raised) {
                raised = true;
                bus.NotifyInt(42);
                bus.Notify(3);
            }
        },
        3);
    // Writes the type and all payload kinds, so a value left over from an earlier event would
    // show: what an event doesn't carry must read -1 or null.
    auto payloads = [&] {
        const std::pair<int, int> pair = bus.GetEventPair();
        log += std::to_string(bus.GetEvent().first) + "(" + std::to_string(pair.first) + "," +
               std::to_string(pair.second) + "," + std::to_string(bus.GetEventInt()) + "," +
               (bus.GetEventData() ? "data" : "null") + ") ";
    };
    bus.Subscribe({7, 1, 3}, payloads, 2);
    bus.Subscribe({7, 1, 3}, payloads, 1);
    bus.NotifyPair(7, 12, 34);
    // Event 7 reaches priorities 2 and 1 before the events raised at priority 3 begin; then 1 and
    // 3 follow in the order they were raised. There is no "3:3", as the first handler does not
    // listen to type 3.
    EXPECT_EQ(log,
              "3:7 7(12,34,-1,null) 7(12,34,-1,null) "
              "3:1 1(-1,-1,42,null) 1(-1,-1,42,null) "
              "3(-1,-1,-1,null) 3(-1,-1,-1,null) ");
}

TEST(GEventManager, ATickCallsPriority0OnceWithoutPayloads)
{
    GEventManagerImpl bus;
    int calls = 0;
    int raisedSeen = 0;
    std::string payloads;
    bus.Subscribe(
        {0, 8},
        [&] {
            ++calls;
            payloads += std::to_string(bus.GetEvent().first) +
                        (bus.GetEventData() ? " data" : " null") + " " +
                        std::to_string(bus.GetEventInt()) + " " +
                        std::to_string(bus.GetEventPair().first);
            bus.Notify(2);  // reaches priorities 3 to 1, never priority 0
        },
        0);
    bus.Subscribe(
        {2}, [&] { ++raisedSeen; }, 1);
    bus.Subscribe(
        {2}, [&] { calls += 100; }, 0);
    TrackTree tree;
    bus.NotifyData(PublishTreeChange(CreateTreeChange(), *tree.GetReader()));
    // Two notifications before one tick still make a single priority 0 call, and by then the pair
    // (1, 2) can no longer be read.
    bus.NotifyPair(8, 1, 2);
    EXPECT_EQ(calls, 0);
    FireFrameTick();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(raisedSeen, 1);
    EXPECT_EQ(payloads, "-1 null -1 -1");
    // The event 2 raised during the first tick isn't kept for the next one either: its priority 0
    // handler would have made calls 101.
    FireFrameTick();
    EXPECT_EQ(calls, 1);
}

TEST(GEventManager, AThrowingHandlerStopsOnlyItsOwnEvent)
{
    GEventManagerImpl bus;
    std::string log;
    bool fail = true;
    bus.Subscribe(
        {1},
        [&] {
            log += "a";
            bus.Notify(5);  // waits behind event 1
            if (fail)
                throw std::runtime_error("handler failed");
        },
        3);
    bus.Subscribe(
        {1}, [&] { log += "b"; }, 2);
    bus.Subscribe(
        {5, 6}, [&] { log += std::to_string(bus.GetEvent().first); }, 1);
    // The exception leaves through Notify and skips "b" at priority 2, but event 5 stays in the
    // queue.
    EXPECT_THROW(bus.Notify(1), std::runtime_error);
    EXPECT_EQ(log, "a");
    fail = false;
    bus.Notify(6);  // the waiting event 5 goes first
    EXPECT_EQ(log, "a56");
    // With no exception the whole round runs: "a", then "b" for the same event, then the queued 5.
    bus.Notify(1);
    EXPECT_EQ(log, "a56ab5");
}

TEST(GEventManager, AThrowingTickHandlerDoesNotRepeatTheEvents)
{
    GEventManagerImpl bus;
    int calls = 0;
    bus.Subscribe(
        {3},
        [&] {
            ++calls;
            throw std::runtime_error("pane failed");
        },
        0);
    bus.Notify(3);
    // The recorded events are used up even though the handler throws; otherwise a failing handler
    // would be called again on each frame.
    EXPECT_THROW(FireFrameTick(), std::runtime_error);
    FireFrameTick();
    EXPECT_EQ(calls, 1);
}

TEST(GEventManager, SubscribingInsideAHandlerIsSafe)
{
    GEventManagerImpl bus;
    int calls = 0;
    int added = 0;
    bus.Subscribe(
        {4},
        [&] {
            if (calls++ > 0)
                return;
            // Adds 200 handlers to the very event being delivered. The bus must neither call them
            // for this event nor lose its place among the older ones, so the second handler still
            // gets its call.
            for (int i = 0; i < 100; ++i) {
                bus.Subscribe(
                    {4}, [&] { ++added; }, 1);
                bus.Subscribe(
                    {4}, [&] { ++added; }, 0);
            }
        },
        1);
    bus.Subscribe(
        {4}, [&] { ++calls; }, 1);
    bus.Notify(4);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(added, 0);  // they came after the event had started
    FireFrameTick();
    EXPECT_EQ(added, 100);  // priority 0 hears of what was delivered since the last tick
    // Both old handlers run again, which makes calls 4, and the hundred new ones of priority 1
    // bring added from 100 to 200; the tick then adds the last hundred.
    bus.Notify(4);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(added, 200);
    FireFrameTick();
    EXPECT_EQ(added, 300);
}

TEST(GEventManager, MakesItsNotificatorFromTheInstalledFactory)
{
    // An empty factory is allowed and leaves the bus without a notificator.
    GEventManagerImpl::SetNotificatorFactory(GEventManagerImpl::NotificatorFactory());
    {
        GEventManagerImpl bus;
        EXPECT_FALSE(bus.HasNotificator());
    }
    // A weak pointer watches the notificator without keeping it alive, so it shows that the bus
    // holds the object while it lives and lets go of it at its end.
    boost::weak_ptr<void> made;
    GEventNotifyI* given = nullptr;
    GEventManagerImpl::SetNotificatorFactory([&](GEventNotifyI& bus) {
        given = &bus;
        boost::shared_ptr<void> notificator = boost::make_shared<int>(0);
        made = notificator;
        return notificator;
    });
    {
        GEventManagerImpl bus;
        EXPECT_TRUE(bus.HasNotificator());
        EXPECT_EQ(given, &bus);
        EXPECT_FALSE(made.expired());
    }
    EXPECT_TRUE(made.expired());
    // The factory is static and the one installed above captures this test's locals, so it must be
    // replaced before they go.
    GEventManagerImpl::SetNotificatorFactory(GEventManagerImpl::DefaultNotificatorFactory());
}

TEST(GEventManager, TypeSets)
{
    EXPECT_EQ(TreeEventTypes(), (EventTypeSet{0, 1, 2, 3, 5}));
    EXPECT_EQ(StateEventTypes(), (EventTypeSet{4, 6, 10}));
    EXPECT_EQ(AllEventTypes().size(), 13u);
    EventTypeSet set = MakeEventTypeSet(11);
    AddEventTypes(set, PointEventTypes());
    EXPECT_EQ(set, (EventTypeSet{7, 8, 9, 11}));
}

namespace {

// Stages never go back: the closing runs in a child process.
void NothingAfterClosing()
{
    GEventManagerImpl bus;
    int calls = 0;
    bus.Subscribe(
        {1}, [&] { ++calls; }, 1);
    bus.Subscribe(
        {1}, [&] { ++calls; }, 0);
    bus.Notify(1);  // recorded for the tick, which comes after the closing
    // Any thread may announce the stage; the bus goes on being raised meanwhile.
    std::atomic<bool> closed{false};
    // The flag is set after OnClose returns, so the loop below goes on raising events across the
    // moment of closing. Type 2 has no subscribers and leaves calls alone.
    std::thread closer([&closed] {
        AppExit::OnClose();
        closed = true;
    });
    while (!closed)
        bus.Notify(2);
    closer.join();
    // From here nothing may be delivered: not new events, not the event 1 recorded for the tick,
    // nor events of a bus made after the closing. calls must stay at the 1 from before.
    bus.Notify(1);
    bus.NotifyInt(3);
    FireFrameTick();
    GEventManagerImpl late;
    late.Subscribe(
        {1}, [&] { ++calls; }, 3);
    late.Notify(1);
    // _exit skips the flushing of streams and the destructors, so the output is flushed by hand.
    std::fflush(stdout);
    _exit(calls == 1 ? 0 : 1);
}

}  // namespace

TEST(GEventManagerDeathTest, NothingIsDeliveredOnceTheApplicationCloses)
{
    EXPECT_EXIT(NothingAfterClosing(), testing::ExitedWithCode(0), "");
}
