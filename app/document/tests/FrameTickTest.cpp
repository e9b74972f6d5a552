/*
 * Checks the frame signal that FireFrameTick sends through two groups of slots, those of
 * ConnectFrameTick before those of ConnectFrameTickLate. The signal is shared by the whole
 * program, while the slots capture locals by reference, so every connection here ends with its
 * test, by scope or by an explicit disconnect.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "app/document/bus/FrameTick.h"

TEST(FrameTick, TheFirstGroupRunsBeforeTheSecond)
{
    FireFrameTick();  // nothing connected yet: nothing happens
    std::string order;
    // The groups are connected alternately, so the expected "abLM" shows that the group decides
    // first and the order of connecting only within a group.
    boost::signals2::scoped_connection late1 = ConnectFrameTickLate([&] { order += "L"; });
    boost::signals2::scoped_connection first1 = ConnectFrameTick([&] { order += "a"; });
    boost::signals2::scoped_connection late2 = ConnectFrameTickLate([&] { order += "M"; });
    boost::signals2::scoped_connection first2 = ConnectFrameTick([&] { order += "b"; });
    FireFrameTick();
    EXPECT_EQ(order, "abLM");
    first1.disconnect();
    late2.disconnect();
    FireFrameTick();
    EXPECT_EQ(order, "abLMbL");
}

TEST(FrameTick, AConnectionDroppedWhileFiringIsSafe)
{
    int calls = 0;
    boost::signals2::connection second;
    boost::signals2::scoped_connection first = ConnectFrameTick([&] {
        ++calls;
        // Drops a slot that this same firing has yet to reach; were it still called, calls would
        // be 101.
        second.disconnect();
    });
    second = ConnectFrameTick([&] { calls += 100; });
    FireFrameTick();
    EXPECT_EQ(calls, 1);
    {
        boost::signals2::scoped_connection self;
        self = ConnectFrameTick([&] {
            ++calls;
            self.disconnect();
        });
        // The first of these ticks calls both slots and the second only the outer one, as self is
        // gone by then: 1 + 2 + 1 = 4.
        FireFrameTick();
        FireFrameTick();
    }
    EXPECT_EQ(calls, 1 + 2 + 1);
}

TEST(FrameTick, ATickFiredWithinATickDoesNothing)
{
    int depth = 0;
    int calls = 0;
    boost::signals2::scoped_connection nested = ConnectFrameTick([&] {
        ++calls;
        ++depth;
        EXPECT_EQ(depth, 1);
        // Without the guard this would enter the same slot again without end; with it, the two
        // outer ticks give just two calls.
        FireFrameTick();  // as a modal dialog's loop would
        --depth;
    });
    FireFrameTick();
    FireFrameTick();
    EXPECT_EQ(calls, 2);
}

TEST(FrameTick, AThrowingSlotReleasesTheGuard)
{
    bool fail = true;
    int calls = 0;
    boost::signals2::scoped_connection thrower = ConnectFrameTick([&] {
        ++calls;
        if (fail)
            throw std::runtime_error("slot failed");
    });
    // The exception reaches the caller, and the guard against nested ticks must be released on the
    // way out, or the next tick would do nothing and calls would stay at 1.
    EXPECT_THROW(FireFrameTick(), std::runtime_error);
    fail = false;
    FireFrameTick();
    EXPECT_EQ(calls, 2);
}
