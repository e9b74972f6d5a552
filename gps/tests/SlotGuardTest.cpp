/*
 * Checks what SlotGuard::Close promises: it waits for a slot running on another thread, yet does
 * not block when the slot itself calls it. Latches hold the slot open in the first test.
 */
#include <atomic>
#include <thread>

#include <gtest/gtest.h>
#include <boost/signals2/signal.hpp>

#include "gps/SlotGuard.h"
#include "gps/tests/Latch.h"

namespace {

TEST(SlotGuard, CloseWaitsForACallInProgressOnAnotherThread)
{
    boost::signals2::signal<void(int)> signal;
    Latch entered;
    Latch release;
    std::atomic<bool> returned{false};
    SlotGuard guard;
    guard.Connect(signal, [&](int) {
        entered.CountDown();
        release.Wait();
        returned = true;
    });
    std::thread firing([&signal] { signal(1); });
    ASSERT_TRUE(entered.Wait());
    bool returnedAtClose = false;
    std::thread closing([&] {
        guard.Close();
        // Read straight after Close, so it is true only if the slot had finished by then.
        returnedAtClose = returned;
    });
    release.CountDown();
    closing.join();
    firing.join();
    EXPECT_TRUE(returnedAtClose);
}

TEST(SlotGuard, NothingIsCalledAfterCloseAndASlotMayCloseItsOwnGuard)
{
    boost::signals2::signal<void(int)> signal;
    int calls = 0;
    {
        SlotGuard guard;
        guard.Connect(signal, [&](int value) {
            calls += value;
            guard.Close();  // on the calling thread: does not wait for itself
        });
        signal(1);
        signal(1);
        // Checked while the guard still lives, so Close and not the destructor removed the slot.
        EXPECT_EQ(signal.num_slots(), 0u);
    }
    EXPECT_EQ(calls, 1);
}

}  // namespace
