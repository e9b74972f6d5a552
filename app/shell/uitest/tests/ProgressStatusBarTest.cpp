// The status bar shows the open queue first and, while it is idle, the first other long work
// that runs (a save), then finishes as it does after a load.
#include "app/shell/frame/ProgressStatusBar.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include "app/document/bus/StatusProgressI.h"
#include "app/document/files/OpenQueueUiI.h"
#include "app/document/files/TrackOpenQueueImpl.h"
#include "testsupport/ManualClock.h"

namespace {

struct QuietQueueUi : OpenQueueUiI
{
    int ShowOpenError(const ErrorDialog&) override { return CANCEL; }
    bool IsMainWindowMinimised() const override { return false; }
    void BlinkAppTitle() override {}
};

struct Work : StatusProgressI
{
    bool IsRunning() const override { return running; }
    double GetPercent() const override { return percent; }
    std::wstring GetStatusText() const override { return text; }

    bool running = false;
    double percent = 0;
    std::wstring text;
};

// A bar over an idle queue and a clock of the test's.
struct IdleBar
{
    QuietQueueUi queueUi;
    TrackOpenQueueImpl queue{queueUi};
    const boost::shared_ptr<ManualClock> clock = boost::make_shared<ManualClock>();
    ProgressStatusBar bar{queue, clock};
};

}  // namespace

TEST(ProgressStatusBar, ShowsOtherWorkWhileTheQueueIsIdleAndFinishesAfterIt)
{
    IdleBar idleBar;
    ProgressStatusBar& bar = idleBar.bar;
    ManualClock* clock = idleBar.clock.get();
    Work idle;
    Work saving;
    bar.AddSource(idle);
    bar.AddSource(saving);
    EXPECT_TRUE(bar.IsIdle());

    saving.running = true;
    saving.text = L"Saving ride.gpx...";
    saving.percent = 40;
    bar.OnTick();
    EXPECT_FALSE(bar.IsIdle());
    EXPECT_EQ(bar.GetText(), "Saving ride.gpx...");
    EXPECT_EQ(bar.GetPosition(), 400);

    saving.running = false;
    clock->Advance(0.2);
    bar.OnTick();
    EXPECT_EQ(bar.GetText(), "Processing...");
    EXPECT_EQ(bar.GetPosition(), 1000);
    clock->Advance(0.7);
    bar.OnTick();
    EXPECT_EQ(bar.GetText(), "");
    EXPECT_TRUE(bar.IsIdle());
}

// A note (what a save left out) stays through the bar's finishing and gives way to the next
// work.
TEST(ProgressStatusBar, ANoteStaysUntilWorkShows)
{
    IdleBar idleBar;
    ProgressStatusBar& bar = idleBar.bar;
    Work saving;
    bar.AddSource(saving);
    bar.showMessage("Saved ride.gpx: 2 filtered points left out");
    for (int i = 0; i < 3; ++i) {
        idleBar.clock->Advance(0.5);
        bar.OnTick();
    }
    EXPECT_EQ(bar.currentMessage(), "Saved ride.gpx: 2 filtered points left out");
    saving.running = true;
    saving.text = L"Saving ride.gpx...";
    bar.OnTick();
    EXPECT_EQ(bar.currentMessage(), "");
    EXPECT_EQ(bar.GetText(), "Saving ride.gpx...");
}
