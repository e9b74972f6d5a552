/*
 * Runs watches on a watcher's own thread and checks when their callbacks arrive. Most tests inject
 * a manual clock, so advancing it decides what is due, while the callbacks still come
 * asynchronously and are gathered in a locked list that the test waits on. Each Firings object is
 * declared before its watcher and so outlives it, because the callbacks point into it.
 */
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <boost/make_shared.hpp>

#include "core/AppExit.h"
#include "core/TimeWatcher.h"
#include "testsupport/ManualClock.h"

namespace {

// Collects the ids fired on the watcher thread.
class Firings
{
public:
    // The returned callback holds a bare pointer to this object, so the object must stay alive and
    // in place for as long as a watcher may call it.
    TimeWatcher::Slot Slot()
    {
        return [this](int id) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_ids.push_back(id);
            m_changed.notify_all();
        };
    }
    bool AwaitCount(size_t n)
    {
        // The predicate is tested before sleeping as well as after each wake-up, so a firing that
        // came before this call isn't missed. After 10 s without enough firings the result is
        // false, which fails the test instead of hanging it.
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10),
                                  [&] { return m_ids.size() >= n; });
    }
    std::vector<int> Ids()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_ids;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<int> m_ids;
};

// Gives the watcher thread a moment to act on an advance that should fire nothing.
void LetTheWatcherRun()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

}  // namespace

TEST(TimeWatcher, FiresEachIntervalOfTheInjectedClock)
{
    auto clock = boost::make_shared<ManualClock>(1000);
    Firings firings;
    std::unique_ptr<TimeWatcher> watcher(TimeWatcher::Create(clock));
    int id = watcher->AddWatch(5, firings.Slot());
    EXPECT_EQ(id, 1);
    EXPECT_EQ(watcher->FindWatch(id), 1.0);
    EXPECT_EQ(watcher->FindWatch(7), 0.0);
    clock->Advance(5);
    // Waiting here keeps the two intervals apart; otherwise the thread might first look at the
    // clock when it had already moved by 10 s.
    ASSERT_TRUE(firings.AwaitCount(1));
    clock->Advance(5);
    ASSERT_TRUE(firings.AwaitCount(2));
    EXPECT_EQ(firings.Ids(), (std::vector<int>{1, 1}));
}

TEST(TimeWatcher, RemovedWatchNeverFires)
{
    auto clock = boost::make_shared<ManualClock>();
    Firings removed, kept;
    std::unique_ptr<TimeWatcher> watcher(TimeWatcher::Create(clock));
    int gone = watcher->AddWatch(2, removed.Slot());
    watcher->AddWatch(3, kept.Slot());
    watcher->RemoveWatch(gone);
    EXPECT_EQ(watcher->FindWatch(gone), 0.0);
    // Three seconds cover both intervals, so once the kept watch has fired, the removed one would
    // have been due as well.
    clock->Advance(3);
    ASSERT_TRUE(kept.AwaitCount(1));
    EXPECT_TRUE(removed.Ids().empty());
}

namespace {

// The stage never goes back, so the closing runs in a child process and leaves this one
// running for the other tests.
void ClosingStopsTheWatch()
{
    auto clock = boost::make_shared<ManualClock>();
    Firings firings;
    std::unique_ptr<TimeWatcher> watcher(TimeWatcher::Create(clock));
    watcher->AddWatch(1, firings.Slot());
    AppExit::OnClose();
    clock->Advance(10);
    LetTheWatcherRun();
    const bool none = firings.Ids().empty();
    watcher.reset();  // joins the stopped thread
    // _exit skips the flushing of stdio buffers and the static destructors, so pending output has
    // to be written by hand. The exit code is what carries the result to the parent.
    std::fflush(stdout);
    _exit(none ? 0 : 1);
}

}  // namespace

TEST(TimeWatcherDeathTest, ClosingStageStopsEveryWatch)
{
    EXPECT_EXIT(ClosingStopsTheWatch(), testing::ExitedWithCode(0), "");
}

TEST(TimeWatcher, RunsOnTheSteadyClock)
{
    Firings firings;
    std::unique_ptr<TimeWatcher> watcher(TimeWatcher::Create());
    watcher->AddWatch(0.02, firings.Slot());
    EXPECT_TRUE(firings.AwaitCount(2));
}

TEST(TimeWatcher, DestructionIsQuickWithWatchesPending)
{
    auto clock = boost::make_shared<ManualClock>();
    Firings firings;
    auto start = std::chrono::steady_clock::now();
    {
        std::unique_ptr<TimeWatcher> watcher(TimeWatcher::Create(clock));
        // The watch isn't due for an hour, so the destructor can only finish in time by not
        // waiting for it.
        watcher->AddWatch(3600, firings.Slot());
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    clock->Advance(7200);  // the destroyed watcher's clock slot is gone
    EXPECT_TRUE(firings.Ids().empty());
}
