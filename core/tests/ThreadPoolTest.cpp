/*
 * Drives ThreadPool with real threads through queuing, refusal, shutdown, interruption and
 * destruction. Gate parks tasks so that workers are busy at a known point, and Counter tells the
 * test when work is done; both pair a mutex with a condition variable. The helpers' waits on the
 * test side give up after 10 seconds, so a pool that loses a task fails the test instead of
 * hanging it. Objects that tasks capture by reference are declared before the pool, so they are
 * destroyed after it.
 */
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "core/ThreadPool.h"
#include "core/TnvException.h"

namespace {

// A gate tasks wait at until the test opens it; counts the tasks that reached it.
class Gate
{
public:
    // A task is counted before it blocks, so once AwaitArrivals(n) succeeds, n tasks have left the
    // queue and reached a worker.
    void Wait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        ++m_arrived;
        // Parked tasks and the test wait on the same condition variable with different conditions,
        // so waking a single waiter could pick the wrong one.
        m_changed.notify_all();
        // This wait is not a Boost interruption point, so a task parked here ignores the pool's
        // shutdown until Open is called. A task that arrives after Open passes straight through.
        m_changed.wait(lock, [this] { return m_open; });
    }
    void Open()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    // Counts arrivals since construction, not tasks waiting now; false means the 10 seconds ran
    // out.
    bool AwaitArrivals(int n)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_arrived >= n; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_arrived = 0;
    bool m_open = false;
};

// Counts finished tasks and lets the test wait for a number of them.
class Counter
{
public:
    void Add()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_count;
        m_changed.notify_all();
    }
    bool AwaitCount(int n)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_count >= n; });
    }
    int Count()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_count;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_count = 0;
};

// Polls every 5 ms, for conditions that nothing signals, such as a shared_ptr's use count. The
// condition is tested before the deadline, so it is tried at least once.
bool AwaitTrue(const std::function<bool()>& condition)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace

TEST(ThreadPool, RunsEveryTaskOnItsWorkers)
{
    Counter done;
    ThreadPool pool(4);
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(pool.Execute([&] { done.Add(); }));
    // Execute merely queues, so the test has to wait for the tasks to finish. The thread count
    // afterwards shows that workers outlast their tasks.
    EXPECT_TRUE(done.AwaitCount(100));
    EXPECT_EQ(pool.GetThreadCount(), 4);
}

TEST(ThreadPool, WorkersAreCountedFromConstruction)
{
    ThreadPool pool(3);
    EXPECT_EQ(pool.GetThreadCount(), 3);
    EXPECT_FALSE(pool.IsTerminated());
    EXPECT_FALSE(pool.AwaitShutdown(0));
}

TEST(ThreadPool, FullQueueRefusesWhileWorkersAreBusy)
{
    Gate gate;
    ThreadPool pool(2);
    pool.SetMaxQueueSize(6);
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(pool.Execute([&] { gate.Wait(); }));
    // Both blockers must have left the queue first. If they still sat in it, they would take two
    // of the six places and the loop below would be refused at its fifth task.
    ASSERT_TRUE(gate.AwaitArrivals(2));
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(pool.Execute([] {})) << i;
    EXPECT_FALSE(pool.Execute([] {}));
    // The workers are still parked, so the next Execute can succeed only because clearing made
    // room.
    pool.ClearTasksQueue();
    EXPECT_TRUE(pool.Execute([] {}));
    // Needed before the test ends: a worker still parked here could outlive the pool and touch the
    // destroyed gate.
    gate.Open();
}

TEST(ThreadPool, ShutdownRefusesNewTasksAndEndsIdleWorkers)
{
    ThreadPool pool(3);
    pool.Shutdown();
    EXPECT_TRUE(pool.IsShuttingDown());
    EXPECT_FALSE(pool.Execute([] {}));
    EXPECT_TRUE(pool.AwaitShutdown(5000));
    EXPECT_TRUE(pool.IsTerminated());
}

TEST(ThreadPool, ShortAwaitOnlyReportsTheState)
{
    ThreadPool pool(1);
    for (int ms : {0, 19}) {
        auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(pool.AwaitShutdown(ms));
        // The limit is far above 19 ms so that a busy machine does not fail the test.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    }
}

TEST(ThreadPool, PoolWithoutWorkersQueuesButNeverRuns)
{
    std::atomic<int> runs{0};
    ThreadPool pool(0);
    pool.SetMaxQueueSize(2);
    // With no workers the pool counts as terminated from the start, yet Execute still accepts
    // tasks up to the queue limit.
    EXPECT_TRUE(pool.IsTerminated());
    EXPECT_TRUE(pool.Execute([&] { ++runs; }));
    EXPECT_TRUE(pool.Execute([&] { ++runs; }));
    EXPECT_FALSE(pool.Execute([&] { ++runs; }));
    EXPECT_TRUE(pool.AwaitShutdown(0));
    EXPECT_EQ(runs, 0);
}

TEST(ThreadPool, ThrowingTaskKeepsItsWorker)
{
    Counter done;
    ThreadPool pool(1);
    // The tasks throw a pointer, a standard exception and an int, so no single typed handler
    // covers them. With one worker, the fourth task can finish only if that worker survived all
    // three.
    ASSERT_TRUE(pool.Execute([] { throw new TnvException(L"task failed", L"test", 1, nullptr); }));
    ASSERT_TRUE(pool.Execute([] { throw std::runtime_error("task failed"); }));
    ASSERT_TRUE(pool.Execute([] { throw 42; }));
    ASSERT_TRUE(pool.Execute([&] { done.Add(); }));
    EXPECT_TRUE(done.AwaitCount(1));
    EXPECT_EQ(pool.GetThreadCount(), 1);
}

TEST(ThreadPool, TasksMayQueueMoreTasks)
{
    Counter done;
    ThreadPool pool(2);
    // The outer task calls Execute from a worker thread, which would deadlock if the pool held a
    // plain queue lock while running a task.
    ASSERT_TRUE(pool.Execute([&] {
        for (int i = 0; i < 10; ++i)
            pool.Execute([&] { done.Add(); });
    }));
    EXPECT_TRUE(done.AwaitCount(10));
}

TEST(ThreadPool, ShutdownInterruptsAnInterruptibleTask)
{
    std::atomic<bool> finished{false};
    Gate started;
    ThreadPool pool(1);
    ASSERT_TRUE(pool.Execute([&] {
        started.Wait();
        // This sleep is a Boost interruption point: the interrupt throws out of it and the
        // assignment below is skipped.
        boost::this_thread::sleep(boost::posix_time::seconds(30));
        finished = true;
    }));
    // Opened beforehand, the gate does not hold the task; it just shows that the task has started,
    // so that Shutdown meets it running and not queued.
    started.Open();
    ASSERT_TRUE(started.AwaitArrivals(1));
    pool.Shutdown();
    // 5 seconds is well below the 30 second sleep, so success proves that the sleep was cut short.
    EXPECT_TRUE(pool.AwaitShutdown(5000));
    EXPECT_FALSE(finished);
}

// A task that ignores interruption outlives the pool: the destructor still returns within its
// bound, the queued task behind it is freed with the pool and never runs, and the worker ends
// later without touching freed memory (the sanitizer runs watch this).
TEST(ThreadPool, DestructorReturnsWithinItsBoundDespiteABlockingTask)
{
    // The blocking task outlives the pool, so it shares ownership of the gate. The tokens show
    // through their use counts when each task object has been destroyed.
    auto release = std::make_shared<Gate>();
    auto blockerToken = std::make_shared<int>(0);
    auto queuedToken = std::make_shared<int>(0);
    std::atomic<bool> queuedRan{false};
    auto pool = std::make_unique<ThreadPool>(1);
    ASSERT_TRUE(pool->Execute([release, blockerToken] { release->Wait(); }));
    ASSERT_TRUE(release->AwaitArrivals(1));
    ASSERT_TRUE(pool->Execute([&queuedRan, queuedToken] { queuedRan = true; }));
    auto start = std::chrono::steady_clock::now();
    pool.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_EQ(queuedToken.use_count(), 1);  // freed with the pool
    release->Open();
    // The count falls back to 1 once the worker has left the gate and its copy of the task is
    // gone.
    EXPECT_TRUE(AwaitTrue([&] { return blockerToken.use_count() == 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // let the worker end
    EXPECT_FALSE(queuedRan);
}

TEST(ThreadPool, ManyProducersAndAShutdownRace)
{
    Counter done;
    std::atomic<int> accepted{0};
    {
        ThreadPool pool(4);
        std::vector<std::thread> producers;
        for (int p = 0; p < 4; ++p) {
            producers.emplace_back([&] {
                for (int i = 0; i < 200; ++i)
                    accepted += pool.Execute([&] { done.Add(); }) ? 1 : 0;
            });
        }
        // Gives the producers a head start so that Shutdown is likely to land among their calls;
        // the checks hold for either order.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        pool.Shutdown();
        // The producers call Execute on the pool, so they must end before it leaves scope.
        for (auto& t : producers)
            t.join();
        EXPECT_TRUE(pool.AwaitShutdown(5000));
    }
    // Accepted tasks may be dropped at shutdown, hence "at most" and not "equal". The comparison
    // is valid only after the joins, as a task can finish before its producer has added to
    // accepted.
    EXPECT_LE(done.Count(), accepted);
}
