#include "core/ThreadPool.h"

#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "core/TnvException.h"

struct ThreadPool::State
{
    boost::mutex queueMutex;
    boost::condition_variable queueCondition;  // a task arrived or shutdown began
    std::deque<boost::function0<void>> tasks;
    int maxQueueSize = INT_MAX;
    bool shuttingDown = false;

    std::mutex countMutex;
    std::condition_variable countCondition;  // a worker ended
    int threadCount = 0;

    void DecThreadCount()
    {
        std::lock_guard<std::mutex> lock(countMutex);
        --threadCount;
        countCondition.notify_all();
    }
};

namespace {

// Takes the next task; false when the worker is to end. Waiting is an interruption point.
bool TakeTask(ThreadPool::State& state, boost::function0<void>& task)
{
    boost::unique_lock<boost::mutex> lock(state.queueMutex);
    while (state.tasks.empty() && !state.shuttingDown)
        state.queueCondition.wait(lock);
    if (state.shuttingDown)
        return false;
    task.swap(state.tasks.front());
    state.tasks.pop_front();
    return true;
}

// A failing task costs only itself. Interruption is not caught: it ends the worker.
void RunTask(const boost::function0<void>& task)
{
    try {
        task();
    } catch (boost::thread_interrupted&) {
        throw;
    } catch (TnvException* e) {
        delete e;
    } catch (...) {
    }
}

void WorkerLoop(boost::shared_ptr<ThreadPool::State> state)
{
    try {
        boost::function0<void> task;
        while (TakeTask(*state, task)) {
            RunTask(task);
            task.clear();
            boost::this_thread::interruption_point();
        }
    } catch (boost::thread_interrupted&) {
    }
    state->DecThreadCount();
}

}  // namespace

ThreadPool::ThreadPool(int count) : m_state(new State)
{
    // Counted before they start, so the pool is not "terminated" before its workers run.
    m_state->threadCount = count > 0 ? count : 0;
    m_workers.reserve(m_state->threadCount);
    for (int i = 0; i < count; ++i)
        m_workers.emplace_back(&WorkerLoop, m_state);
}

ThreadPool::~ThreadPool()
{
    Shutdown();
    bool ended = AwaitShutdown(1000);
    ClearTasksQueue();
    for (boost::thread& worker : m_workers) {
        if (ended)
            worker.join();
        else
            worker.detach();
    }
}

void ThreadPool::SetMaxQueueSize(int n)
{
    boost::lock_guard<boost::mutex> lock(m_state->queueMutex);
    m_state->maxQueueSize = n;
}

bool ThreadPool::Execute(const boost::function0<void>& task)
{
    boost::lock_guard<boost::mutex> lock(m_state->queueMutex);
    if (m_state->shuttingDown || static_cast<int>(m_state->tasks.size()) >= m_state->maxQueueSize)
        return false;
    m_state->tasks.push_back(task);
    m_state->queueCondition.notify_one();
    return true;
}

void ThreadPool::ClearTasksQueue()
{
    std::deque<boost::function0<void>> dropped;
    {
        boost::lock_guard<boost::mutex> lock(m_state->queueMutex);
        dropped.swap(m_state->tasks);
    }
    // The tasks are destroyed outside the lock: their captured objects may do anything.
}

void ThreadPool::Shutdown()
{
    {
        boost::lock_guard<boost::mutex> lock(m_state->queueMutex);
        m_state->shuttingDown = true;
        m_state->queueCondition.notify_all();
    }
    for (boost::thread& worker : m_workers)
        worker.interrupt();
}

bool ThreadPool::AwaitShutdown(int ms) const
{
    // Whole 20 ms steps only, so a wait shorter than one step only reports the state.
    const auto step = std::chrono::milliseconds(20);
    const auto deadline = std::chrono::steady_clock::now() + (ms > 0 ? ms / 20 : 0) * step;
    std::unique_lock<std::mutex> lock(m_state->countMutex);
    m_state->countCondition.wait_until(lock, deadline,
                                       [this] { return m_state->threadCount == 0; });
    return m_state->threadCount == 0;
}

bool ThreadPool::IsShuttingDown() const
{
    boost::lock_guard<boost::mutex> lock(m_state->queueMutex);
    return m_state->shuttingDown;
}

int ThreadPool::GetThreadCount() const
{
    std::lock_guard<std::mutex> lock(m_state->countMutex);
    return m_state->threadCount;
}

bool ThreadPool::IsTerminated() const
{
    return GetThreadCount() == 0;
}
