#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/document/bus/UpdateCounter.h"

TEST(UpdateCounter, WatchersSeeEachChangeOnceAndIndependently)
{
    const boost::shared_ptr<UpdateKeeperI> keeper = GetUpdateKeeper(CreateUpdateKeeper());
    const auto first = CreateUpdateWatcher(keeper);
    const auto second = CreateUpdateWatcher(keeper);
    EXPECT_TRUE(first->HasChanged());  // a new watcher has seen nothing yet
    EXPECT_FALSE(first->HasChanged());
    EXPECT_EQ(second->Reset(), 0);
    EXPECT_FALSE(second->HasChanged());
    keeper->CountChange();
    keeper->CountChange();
    EXPECT_TRUE(first->HasChanged());  // two changes, seen as one
    EXPECT_FALSE(first->HasChanged());
    EXPECT_TRUE(second->HasChanged());
    keeper->CountChange();
    EXPECT_EQ(first->Reset(), 3);
    EXPECT_FALSE(first->HasChanged());
}

TEST(UpdateCounter, AWatcherOutlivingItsCounterSeesNoChange)
{
    auto counter = CreateUpdateKeeper();
    const auto watcher = CreateUpdateWatcher(counter);
    const auto fresh = CreateUpdateWatcher(counter);
    counter->CountChange();
    EXPECT_TRUE(watcher->HasChanged());
    counter->CountChange();
    counter.reset();
    EXPECT_FALSE(watcher->HasChanged());
    EXPECT_EQ(watcher->Reset(), 1);
    EXPECT_FALSE(fresh->HasChanged());
    EXPECT_FALSE(CreateUpdateWatcher(nullptr)->HasChanged());
}

// Run under --tsan: counting threads and a polling thread share only the counter's mutex.
TEST(UpdateCounter, ThreadsCountWhileOnePolls)
{
    const auto counter = CreateUpdateKeeper();
    const boost::shared_ptr<UpdateKeeperI> keeper = counter;
    constexpr int THREADS = 4;
    constexpr int CHANGES = 5000;
    std::atomic<bool> ready{false};
    std::atomic<bool> done{false};
    int seen = 0;
    std::thread poller([&] {
        // The watcher exists before the first change, and it looks once more after the last:
        // a poller that is not scheduled while the others count still sees every change.
        const auto watcher = CreateUpdateWatcher(keeper);
        ready = true;
        for (;;) {
            const bool last = done.load();
            if (watcher->HasChanged())
                ++seen;
            if (last)
                break;
        }
        EXPECT_EQ(watcher->Reset(), THREADS * CHANGES);
    });
    std::vector<std::thread> counters;
    for (int t = 0; t < THREADS; ++t) {
        counters.emplace_back([&] {
            while (!ready.load())
                std::this_thread::yield();
            const auto own = CreateUpdateWatcher(keeper);  // watchers made on any thread
            for (int i = 0; i < CHANGES; ++i)
                keeper->CountChange();
            own->Reset();
        });
    }
    for (std::thread& thread : counters)
        thread.join();
    done = true;
    poller.join();
    EXPECT_GE(seen, 1);
    EXPECT_EQ(counter->GetCount(), THREADS * CHANGES);
}
