// When the next frame tick is due.
#include "app/shell/startup/TickPacing.h"

#include <gtest/gtest.h>

TEST(TickPacing, VisibleMinimisedAndModalByTable)
{
    struct Tick
    {
        double start, end;  // seconds
        TickPacing::Mode mode;
        int delay;
    };
    const Tick ticks[] = {
        {1.000, 1.002, TickPacing::VISIBLE, 20},     // the first tick waits the full 20 ms
        {1.010, 1.012, TickPacing::VISIBLE, 10},     // 10 ms since the last one ended
        {1.050, 1.051, TickPacing::VISIBLE, 0},      // late: at once
        {2.000, 2.080, TickPacing::MINIMISED, 100},  // twice 80 ms, clamped
        {2.100, 2.100, TickPacing::MINIMISED, 1},
        {2.200, 2.230, TickPacing::MINIMISED, 60},
        {3.000, 3.010, TickPacing::MODAL_LOOP, 60},
        {3.100, 3.600, TickPacing::MODAL_LOOP, 500},  // a long tick sets the period
        {4.000, 4.010, TickPacing::MODAL_LOOP, 500},  // which stays while the loop lasts
        {5.000, 11.00, TickPacing::MODAL_LOOP, 4000},
        {12.00, 12.01, TickPacing::VISIBLE, 0},
        {12.02, 12.02, TickPacing::MODAL_LOOP, 60},  // a new modal loop starts at 60
    };
    TickPacing pacing;
    for (const Tick& tick : ticks)
        EXPECT_EQ(pacing.NextDelayMs(tick.start, tick.end, tick.mode), tick.delay)
            << "tick at " << tick.start;
}
