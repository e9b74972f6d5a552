#pragma once

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/thread/thread.hpp>
#include <vector>

// Runs queued tasks on a fixed set of worker threads, first in, first out.
//
// Life cycle: running (workers wait for or run tasks) -> shutting down (Shutdown: Execute refuses,
// waiting workers end at once, a busy worker ends when its task returns) -> terminated (no worker
// left). There is no way back. Tasks still queued at Shutdown never run.
//
// The workers share the pool's state with it, so a worker whose task outlives the destructor's
// bounded wait ends safely later: it never touches freed memory and never starts another task.
// A task that throws is dropped; its worker goes on with the next task.
class ThreadPool
{
public:
    explicit ThreadPool(int count);
    // Shuts down and waits up to 1000 ms for the workers. Workers still busy then are left to
    // end on their own; queued tasks are freed here.
    ~ThreadPool();

    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // The number of queued, not yet running tasks beyond which Execute refuses.
    void SetMaxQueueSize(int n);
    // False, keeping nothing, when shutting down or when the queue is full.
    bool Execute(const boost::function0<void>& task);
    void ClearTasksQueue();
    void Shutdown();
    // Waits in 20 ms steps, at most ms / 20 of them, until no worker is left.
    bool AwaitShutdown(int ms) const;
    bool IsShuttingDown() const;
    int GetThreadCount() const;
    bool IsTerminated() const;

    struct State;

private:
    boost::shared_ptr<State> m_state;
    std::vector<boost::thread> m_workers;
};
