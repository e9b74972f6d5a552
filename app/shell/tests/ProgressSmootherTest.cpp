// The status bar's smooth percent.
#include "app/shell/frame/ProgressSmoother.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include "testsupport/ManualClock.h"

// Drives the percent smoother with a clock moved by hand, to check what it shows while input
// stalls, jumps, falls or ends. Update feeds in the loader's percent and Finish reports the end of
// the work; their results tell whether the display changed. The phase goes from running through
// finishing to idle, and new input while finishing leads back to running. The clock is declared
// before the smoother because members are built in that order and the smoother is constructed from
// it.
class ProgressSmootherTest : public testing::Test
{
protected:
    boost::shared_ptr<ManualClock> clock = boost::make_shared<ManualClock>(100);
    ProgressSmoother smoother{clock};
};

TEST_F(ProgressSmootherTest, CreepsByHalfAPointEveryHalfSecondWhileTheLoaderIsSilent)
{
    EXPECT_TRUE(smoother.Update(10));
    EXPECT_EQ(smoother.GetShown(), 10);
    clock->Advance(0.5);
    EXPECT_FALSE(smoother.Update(10)) << "not more than 500 ms since the last change";
    double expected = 10;
    for (int step = 0; step < 10; ++step) {
        // Just over the half second, since exactly 0.5 s is still too early for a creep.
        clock->Advance(0.501);
        EXPECT_TRUE(smoother.Update(10));
        expected += 0.5;
        EXPECT_DOUBLE_EQ(smoother.GetShown(), expected);
    }
}

TEST_F(ProgressSmootherTest, AboveEightyTheCreepNeverReachesTheEnd)
{
    smoother.Update(90);
    // Up here a creep covers a sixtieth of the distance left: from 90 the first one adds 10 / 60,
    // about 0.17. The distance shrinks but does not close, so even 2000 creeps stay below 100.
    for (int step = 0; step < 2000; ++step) {
        clock->Advance(0.6);
        smoother.Update(90);
    }
    EXPECT_GT(smoother.GetShown(), 99.9);
    EXPECT_LT(smoother.GetShown(), 100);
    const double before = smoother.GetShown();
    clock->Advance(0.6);
    smoother.Update(90);
    EXPECT_NEAR(smoother.GetShown() - before, (100 - before) / 60, 1e-12);
}

TEST_F(ProgressSmootherTest, JumpsUpFollowsAFallAndBlendsBetween)
{
    smoother.Update(40);
    EXPECT_TRUE(smoother.Update(60)) << "real progress shows at once";
    EXPECT_EQ(smoother.GetShown(), 60);
    EXPECT_TRUE(smoother.Update(20)) << "a falling input is followed (the next file weighs more)";
    EXPECT_EQ(smoother.GetShown(), 20);
    clock->Advance(0.6);
    smoother.Update(20);  // creeps to 20.5
    clock->Advance(0.6);
    smoother.Update(20);  // 21
    clock->Advance(0.6);
    EXPECT_TRUE(smoother.Update(20.5)) << "between the last input and the shown value";
    // The shown 21 counts twice and 21.5, half a point further, once, which gives about 21.17: the
    // display still rises although the input is below it.
    EXPECT_DOUBLE_EQ(smoother.GetShown(), (2 * 21 + 21.5) / 3);
}

TEST_F(ProgressSmootherTest, FinishingShowsProcessingThenClears)
{
    smoother.Update(100);
    smoother.SetText(L"Opening a.gpx...");
    EXPECT_TRUE(smoother.Finish());
    EXPECT_EQ(smoother.GetShown(), 100);
    EXPECT_EQ(smoother.GetText(), L"Processing...");
    // The finished state is still held after 0.6 s and gone by 0.61 s. Finish has to be called
    // repeatedly, as the clearing happens inside a later call.
    clock->Advance(0.6);
    EXPECT_FALSE(smoother.Finish());
    clock->Advance(0.01);
    EXPECT_TRUE(smoother.Finish());
    EXPECT_EQ(smoother.GetShown(), 0);
    EXPECT_EQ(smoother.GetText(), L"");
    EXPECT_EQ(smoother.GetPhase(), ProgressSmoother::IDLE);
    EXPECT_FALSE(smoother.Finish());
}

TEST_F(ProgressSmootherTest, NewWorkWhileFinishingStartsAgainFromZero)
{
    smoother.Update(100);
    smoother.Finish();
    ASSERT_EQ(smoother.GetPhase(), ProgressSmoother::FINISHING);
    // The 5 is taken as a fresh start and the "Processing..." text is dropped at once, without
    // waiting for the hold time.
    EXPECT_TRUE(smoother.Update(5));
    EXPECT_EQ(smoother.GetShown(), 5);
    EXPECT_EQ(smoother.GetText(), L"");
    EXPECT_EQ(smoother.GetPhase(), ProgressSmoother::RUNNING);
}
