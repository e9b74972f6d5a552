// Work on a worker thread that the frame tick finishes on this thread.
#include "app/document/bus/BackgroundWork.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>

#include <gtest/gtest.h>
#include <boost/make_shared.hpp>

#include "app/document/bus/CommandWork.h"
#include "app/document/bus/FrameTick.h"
#include "app/document/bus/StatusNote.h"
#include "testsupport/ManualClock.h"

namespace {

// Holds the worker until the test lets it go.
class Gate
{
public:
    // The gate stays open once opened, so a later Pass, as in a second run of the same job,
    // returns at once.
    void Open()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = true;
        m_opened.notify_all();
    }
    void Pass()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The condition is checked before waiting and after each wake-up, so opening the gate
        // before the worker arrives is not missed.
        m_opened.wait(lock, [this] { return m_open; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_opened;
    bool m_open = false;
};

// Ticks until the work is idle, at most a few seconds.
void TickUntilIdle(const BackgroundWork& work)
{
    // The limit keeps work that never ends from hanging the test here; the caller's expectations
    // then fail instead.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (work.IsBusy() && std::chrono::steady_clock::now() < end)
        FireFrameTick();
}

}  // namespace

// The gate holds the worker inside compute, so the test can check the busy state at leisure and
// show that a tick alone does not finish the job.
TEST(BackgroundWork, FinishesOnTheTickAfterTheWorkerReturned)
{
    const auto clock = boost::make_shared<ManualClock>(100);
    BackgroundWork work(clock);
    Gate gate;
    int finished = 0;
    BackgroundWork::Job job;
    job.text = L"Working...";
    job.compute = [&gate](BackgroundWork::Progress& progress) {
        progress.Set(40);
        gate.Pass();
    };
    job.finish = [&] {
        // The work must already be idle when finish runs.
        EXPECT_FALSE(work.IsBusy());
        ++finished;
    };
    const unsigned id = work.Start(job);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(work.GetJob(), id);
    EXPECT_EQ(work.Start(job), 0u);  // one at a time
    EXPECT_EQ(work.GetText(), L"Working...");
    // The running time comes from the clock handed in, so the test moves it by hand and can
    // compare exactly.
    clock->Advance(0.75);
    EXPECT_EQ(work.GetSeconds(), 0.75);
    // This tick arrives while compute still waits at the gate and must leave finish uncalled.
    FireFrameTick();
    EXPECT_TRUE(work.IsBusy());
    EXPECT_EQ(finished, 0);
    gate.Open();
    TickUntilIdle(work);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(work.GetJob(), 0u);
    EXPECT_EQ(work.GetSeconds(), 0);
    // The same job can start again once the work is idle; the gate is still open, so compute
    // passes straight through.
    EXPECT_NE(work.Start(job), 0u);
    // Wait runs finish itself, with no tick from the test: the count is 2 right after it.
    work.Wait();
    EXPECT_EQ(finished, 2);
}

// Covers both ways a job ends without finish: a cancel while it runs and an exception from
// compute. Both show the job's cancel note and add to the cancelled count.
TEST(BackgroundWork, CancelledOrFailedWorkNeverFinishes)
{
    BackgroundWork work(boost::make_shared<ManualClock>());
    int finished = 0;
    bool sawCancel = false;
    Gate gate;
    BackgroundWork::Job job;
    job.compute = [&](BackgroundWork::Progress& progress) {
        gate.Pass();
        sawCancel = progress.IsCancelled();
    };
    job.finish = [&] { ++finished; };
    job.cancelNote = L"Merge cancelled: nothing changed.";
    work.Start(job);
    // The cancel comes before the gate opens, so compute, which looks at the flag only after
    // passing, is certain to see it.
    work.Cancel();
    EXPECT_TRUE(work.IsBusy());  // until its worker returned
    gate.Open();
    work.Wait();
    // The worker wrote this plain bool; reading it is in order only because Wait has returned.
    EXPECT_TRUE(sawCancel);
    EXPECT_FALSE(work.IsBusy());
    EXPECT_EQ(work.GetCancelledCount(), 1u);
    EXPECT_EQ(StatusNote::GetText(), L"Merge cancelled: nothing changed.");
    // The exception must not leave the worker thread. It is treated like a cancel, so the count
    // goes from 1 to 2 and the second note replaces the first.
    job.compute = [](BackgroundWork::Progress&) { throw std::runtime_error("broken"); };
    job.cancelNote = L"Reverse cancelled: nothing changed.";
    work.Start(job);
    TickUntilIdle(work);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(work.GetCancelledCount(), 2u);
    EXPECT_EQ(StatusNote::GetText(), L"Reverse cancelled: nothing changed.");
}

// A module's small job runs at once, a large one on the worker; the module's job still running
// when the module goes is cancelled and waited for.
TEST(CommandWork, SmallJobsRunAtOnceLargeOnesOnTheWorker)
{
    BackgroundWork work(boost::make_shared<ManualClock>());
    Gate gate;
    int finished = 0;
    std::thread::id computedOn;
    BackgroundWork::Job job = CommandWork::NamedJob(L"Reverse");
    EXPECT_EQ(job.text, L"Reverse... (Esc cancels)");
    job.compute = [&computedOn](BackgroundWork::Progress&) {
        computedOn = std::this_thread::get_id();
    };
    job.finish = [&finished] { ++finished; };
    {
        CommandWork commands(work);
        // One point below the limit still runs on the calling thread: finish has been called by
        // the time Run returns, without a tick.
        EXPECT_TRUE(commands.Run(job, CommandWork::LARGE_POINTS - 1));
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(computedOn, std::this_thread::get_id());
        // The limit itself already counts as large, so this run returns with the work still busy.
        EXPECT_TRUE(commands.Run(job, CommandWork::LARGE_POINTS));
        EXPECT_TRUE(work.IsBusy());
        // Size makes no difference while a job is running: even one that would run at once is
        // refused.
        EXPECT_FALSE(commands.Run(job, 1)) << "the document stands still meanwhile";
        TickUntilIdle(work);
        EXPECT_EQ(finished, 2);
        EXPECT_NE(computedOn, std::this_thread::get_id());
        job.compute = [&gate](BackgroundWork::Progress&) { gate.Pass(); };
        EXPECT_TRUE(commands.Start(job));
        // The gate has to open before the block ends, because the destructor of commands waits for
        // the worker, which would otherwise never return.
        gate.Open();
    }
    EXPECT_FALSE(work.IsBusy());
    // No tick or Wait came between Start and the end of the block, so finish did not run for the
    // third job, even if its compute had already returned.
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(work.GetCancelledCount(), 1u);
}

// Compute loops until it sees the cancel, and nothing but the destructor gives one. Leaving the
// block therefore shows that the destructor cancels, and the flag read afterwards shows that it
// also waited for the worker.
TEST(BackgroundWork, DestroyedWhileRunningCancelsAndJoins)
{
    bool sawCancel = false;
    {
        BackgroundWork work(boost::make_shared<ManualClock>());
        BackgroundWork::Job job;
        job.compute = [&sawCancel](BackgroundWork::Progress& progress) {
            while (!progress.IsCancelled())
                std::this_thread::yield();
            sawCancel = true;
        };
        job.finish = [] { ADD_FAILURE() << "finished"; };
        work.Start(job);
    }
    EXPECT_TRUE(sawCancel);
}
