/*
 * Drives a redraw-rate counter and a set of back-off timers from a manual clock, so that each
 * limit can be met exactly without sleeping. Both classes take the clock when built and measure
 * from its readings; one test uses the counter's default clock instead.
 */
#include <gtest/gtest.h>
#include <boost/make_shared.hpp>

#include "core/FpsCounter.h"
#include "core/IntervalTimer.h"
#include "testsupport/ManualClock.h"

TEST(FpsCounter, RateComesAfterTheFirstSecond)
{
    auto clock = boost::make_shared<ManualClock>(100);
    FpsCounter fps(clock);
    for (int i = 0; i < 50; ++i) {
        clock->Advance(0.020);
        fps.OnRedraw();
    }
    EXPECT_EQ(fps.GetFps(), 0);  // exactly 1000 ms: not yet
    EXPECT_EQ(fps.GetLastRedrawTime(), 20u);
    clock->Advance(0.025);
    fps.OnRedraw();
    // The 51 redraws are divided by the 1025 ms they really took, giving about 49.8, not by a
    // nominal second. Counting then starts afresh, so one redraw in the next 2000 ms makes 0.5.
    EXPECT_FLOAT_EQ(fps.GetFps(), 51 * 1000.0f / 1025);
    EXPECT_EQ(fps.GetLastRedrawTime(), 25u);
    clock->Advance(2.0);
    fps.OnRedraw();
    EXPECT_FLOAT_EQ(fps.GetFps(), 0.5f);
}

TEST(FpsCounter, SystemClockWorks)
{
    FpsCounter fps;
    fps.OnRedraw();
    EXPECT_LT(fps.GetLastRedrawTime(), 10000u);
}

TEST(IntervalTimer, BackOffGrowsToTheMaximum)
{
    auto clock = boost::make_shared<ManualClock>();
    IntervalTimer timer(clock);
    timer.Set(1, 2, 10, 3);
    clock->Advance(5.9);
    EXPECT_FALSE(timer.IsReady(1));
    clock->Advance(0.1);
    EXPECT_TRUE(timer.IsReady(1));  // first interval 6 s
    EXPECT_FALSE(timer.IsReady(1));
    timer.Reset(1);
    clock->Advance(2);
    EXPECT_TRUE(timer.IsReady(1));
    // Each increase adds the step of 3 s to the current interval, from 2 to 5 and 8, and the next
    // sum, 11, is held at the maximum of 10.
    for (double expected : {5.0, 8.0, 10.0, 10.0}) {
        timer.Increase(1);
        clock->Advance(expected - 0.5);
        EXPECT_FALSE(timer.IsReady(1)) << expected;
        clock->Advance(0.5);
        EXPECT_TRUE(timer.IsReady(1)) << expected;
    }
}

TEST(IntervalTimer, LateCallerGetsOneReadyAnswer)
{
    auto clock = boost::make_shared<ManualClock>();
    IntervalTimer timer(clock);
    timer.Set(7, 1, 1, 0);
    clock->Advance(100);
    EXPECT_TRUE(timer.IsReady(7));
    // The 99 missed intervals aren't made up for: one positive answer starts a new wait of 1 s.
    EXPECT_FALSE(timer.IsReady(7));
    clock->Advance(1);
    EXPECT_TRUE(timer.IsReady(7));
}

TEST(IntervalTimer, UnknownIdsAndReplacement)
{
    auto clock = boost::make_shared<ManualClock>();
    IntervalTimer timer(clock);
    EXPECT_FALSE(timer.IsReady(3));
    // Neither call may create an entry for an id that was never set.
    timer.Reset(3);
    timer.Increase(3);
    EXPECT_FALSE(timer.IsReady(3));
    timer.Set(3, 2, 10, 3);
    timer.Increase(3);        // 9 s
    timer.Set(3, 20, 40, 5);  // the whole entry is replaced: 30 s
    clock->Advance(29);
    EXPECT_FALSE(timer.IsReady(3));
    timer.Reset(3);  // the new minimum
    clock->Advance(20);
    EXPECT_TRUE(timer.IsReady(3));
}
