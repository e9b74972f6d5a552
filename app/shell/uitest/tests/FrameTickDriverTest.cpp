// The heartbeat on a clock the test moves.
#include "app/shell/startup/FrameTickDriver.h"

#include <boost/make_shared.hpp>

#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include "app/document/bus/FrameTick.h"
#include "testsupport/ManualClock.h"
#include "testsupport/UiTest.h"

// Checks when the driver ticks and how long it then waits, with time and window state in the
// test's hands. The fixture's fields stand for the window: the hooks read them at each call, so a
// test changes a flag and the driver built earlier sees it on its next tick. Slots connected to
// the frame tick play the work done in a tick, by moving the clock or by turning a nested event
// loop.
class FrameTickDriverTest : public testing::Test
{
protected:
    boost::shared_ptr<ManualClock> clock = boost::make_shared<ManualClock>(50);
    bool minimised = false;
    bool modal = false;
    bool dirty = false;
    int repaints = 0;

    FrameTickDriver::Hooks Hooks()
    {
        FrameTickDriver::Hooks hooks;
        hooks.isMinimised = [this] { return minimised; };
        hooks.isModalLoop = [this] { return modal; };
        // Clears the flag as a real repaint would and reports whether it painted, so one setting
        // of dirty gives at most one repaint.
        hooks.repaintIfDirty = [this] {
            if (!dirty)
                return false;
            dirty = false;
            ++repaints;
            return true;
        };
        return hooks;
    }
};

TEST_F(FrameTickDriverTest, PacesTicksByTheWindowsState)
{
    FrameTickDriver driver(clock, Hooks());
    double duration = 0;
    // The slot makes a tick appear to last the set duration. The connection is scoped because the
    // slot refers to locals of this test and must not outlive them.
    boost::signals2::scoped_connection slot = ConnectFrameTick([&] { clock->Advance(duration); });
    const auto tick = [&](double seconds) {
        duration = seconds;
        driver.RunTick();
        return driver.GetLastDelayMs();
    };
    EXPECT_EQ(tick(0), 20) << "the first tick";
    minimised = true;
    EXPECT_EQ(tick(0.08), 100);
    EXPECT_EQ(tick(0), 1);
    minimised = false;
    modal = true;
    EXPECT_EQ(tick(0.5), 500);
    EXPECT_EQ(tick(0.01), 500);
    EXPECT_EQ(tick(6), 4000);
    modal = false;
    clock->Advance(0.005);
    // The previous tick ended 5 ms before this one began and this one lasts 1 ms, so 20 - 6 = 14
    // ms remain.
    EXPECT_EQ(tick(0.001), 14) << "20 ms after the previous tick ended";
}

TEST_F(FrameTickDriverTest, ATickDueInsideARunningTickIsSkipped)
{
    FrameTickDriver driver(clock, Hooks());
    driver.Start();
    int ticks = 0;
    boost::signals2::scoped_connection slot = ConnectFrameTick([&] {
        if (++ticks > 1)
            return;
        // A slot that opens a modal loop: time passes and the loop turns.
        modal = true;
        // A direct call from inside the slot must return without firing the signal again, or the
        // count would reach 2. The loop below gives the heartbeat's own timer the same chance for
        // 150 real milliseconds.
        driver.RunTick();
        QEventLoop loop;
        QTimer::singleShot(150, &loop, &QEventLoop::quit);
        loop.exec();
        modal = false;
    });
    ASSERT_TRUE(UiTest::WaitFor([&] { return ticks >= 1; }));
    EXPECT_EQ(ticks, 1) << "no tick ran inside the first";
    EXPECT_GE(driver.GetSkippedTicks(), 1);
    EXPECT_TRUE(UiTest::WaitFor([&] { return ticks >= 3; })) << "the heartbeat goes on after it";
}

TEST_F(FrameTickDriverTest, AFloodOfInputCannotHoldBackTheMapsRepaint)
{
    FrameTickDriver driver(clock, Hooks());
    driver.Start();
    driver.RunTick();
    QWidget target;
    // Set after the tick above, which would otherwise use up the repaint before the flood begins.
    dirty = true;
    // The flood runs without the event loop, so only the filter can tick.
    double flooded = 0;
    // The limit of 3 seconds ends the loop when no repaint comes; the count below then fails
    // instead of the test hanging.
    while (repaints == 0 && flooded < 3) {
        QMouseEvent move(QEvent::MouseMove, QPointF(flooded * 10, 5), QPointF(flooded * 10, 5),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&target, &move);
        clock->Advance(0.05);
        flooded += 0.05;
    }
    EXPECT_EQ(repaints, 1);
    // flooded counts the step after the event that ticked.
    EXPECT_GT(flooded, 1.1);
    // A value of 1.15 means that the tick came with the event at 1.10 s. The small allowance
    // absorbs the rounding of adding 0.05 again and again.
    EXPECT_LE(flooded, 1.2 + 1e-9);
}
