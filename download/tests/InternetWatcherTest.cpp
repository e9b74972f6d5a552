/*
 * Checks that the watcher calls its subscribers once for each change of the connection state. Two
 * tests call OnTimer by hand, so each poll happens at a known point; one lets the watcher poll by
 * itself, driven by a manual clock. The last asks for the real state of the machine.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <boost/make_shared.hpp>

#include "download/InternetWatcher.h"
#include "testsupport/ManualClock.h"

namespace {

// A connection state that the test switches by hand.
struct FakeLine
{
    // Atomic because the polling test changes it while the watcher may be reading it from another
    // thread.
    std::atomic<bool> connected{true};
    bool operator()() const { return connected.load(); }
};

// Stops the watcher's own notification on construction and makes OnTimer public, so the test
// decides when a poll happens.
class SteppedWatcher : public InternetWatcher
{
public:
    explicit SteppedWatcher(Probe probe) : InternetWatcher(std::move(probe)) { StopNotify(); }
    using InternetWatcher::OnTimer;
};

}  // namespace

TEST(InternetWatcher, FiresOncePerChangeOfState)
{
    FakeLine line;
    // FakeLine cannot be copied because of its atomic; the reference also lets later changes to
    // line reach the probe.
    SteppedWatcher watcher(std::ref(line));
    int changes = 0;
    watcher.Subscribe([&changes] { ++changes; });
    watcher.OnTimer(1);
    EXPECT_EQ(changes, 0);
    line.connected = false;  // cable pulled
    watcher.OnTimer(1);
    // A second poll in the same state must not notify again.
    watcher.OnTimer(1);
    EXPECT_EQ(changes, 1);
    line.connected = true;  // plugged in again
    watcher.OnTimer(1);
    EXPECT_EQ(changes, 2);
}

TEST(InternetWatcher, DisconnectedSubscriberIsNotCalled)
{
    FakeLine line;
    SteppedWatcher watcher(std::ref(line));
    int changes = 0;
    boost::signals2::connection connection = watcher.Subscribe([&changes] { ++changes; });
    connection.disconnect();
    line.connected = false;
    watcher.OnTimer(1);
    EXPECT_EQ(changes, 0);
}

TEST(InternetWatcher, PollingNoticesAChangeWithinASecond)
{
    FakeLine line;
    std::atomic<int> changes{0};
    const boost::shared_ptr<ManualClock> clock = boost::make_shared<ManualClock>();
    InternetWatcher watcher(std::ref(line), clock);
    watcher.Subscribe([&changes] { ++changes; });
    // Changed before the clock moves, so the poll that falls due already sees the new state.
    line.connected = false;
    clock->Advance(1.0);
    // One real-time limit shared by both waits: a missed change ends in a failed check, not a
    // hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (changes.load() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(changes.load(), 1);
    line.connected = true;
    clock->Advance(1.0);
    while (changes.load() == 1 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(changes.load(), 2);
}

TEST(InternetWatcher, SystemStateAnswersWithoutWaiting)
{
    const auto start = std::chrono::steady_clock::now();
    const bool connected = InternetWatcher::IsConnected();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    // The answer depends on the machine, so only the agreement of two calls is checked.
    EXPECT_EQ(connected, InternetWatcher::IsConnected());
}
