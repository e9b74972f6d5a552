#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <boost/signals2/signal.hpp>

#include "core/AppExit.h"
#include "gps/SlotGuard.h"
#include "gpsdata/TrackConvTask.h"

namespace Pim {
class Track;
}

// What the track loader and the track saver share: a first-in first-out queue of tasks served
// one at a time by one worker thread, the final state of every finished task, a progress signal
// that spans a batch of queued tasks and a finished signal per task.
//
// Life: idle until the first task is queued, which connects to the application exit signal and
// starts the thread; the thread sleeps while the queue is empty. Once the application leaves
// stage 0, or the destructor runs, the queue is exiting: no task is queued or started any more,
// queued tasks end CANCELLED without running (no finished signal fires while exiting), and the
// thread ends after the running task. How the running task ends is the ExitPolicy. The
// destructor joins the thread.
//
// A batch begins with the first task queued after the previous batch ended. While a monitor is
// attached (GetProgressEvent), the worker's percent is fired as one percent over the whole
// batch; the batch ends with the mark ("", 101) when a task finishes with the queue empty, or
// when a slot answers -1, which cancels the running task and ends the queued ones CANCELLED
// without running them, each with its finished signal. Every task thus ends with a status.
// Without a monitor, or with no slot connected, the work goes on.
//
// Signals fire on the worker thread with no lock held; their slots must be safe there.
class TrackConvQueue
{
public:
    typedef boost::signals2::signal<void(int)> FinishedSignal;
    // Display path and whole-number percent; a slot returns -1 to cancel the batch.
    typedef boost::signals2::signal<int(const std::wstring&, double)> ProgressSignal;

    TrackConvQueue(const TrackConvQueue&) = delete;
    TrackConvQueue& operator=(const TrackConvQueue&) = delete;

    // The finished task with that id; false while it is queued, running or unknown.
    bool GetStatus(int id, TrackConvTask& task) const;
    // Attaches the monitor and gives the signal to connect to.
    ProgressSignal& GetProgressEvent();
    FinishedSignal& GetFinishedEvent() { return m_finishedSignal; }
    bool HasProgressMonitor() const;

protected:
    struct Job
    {
        TrackConvTask task;
        std::shared_ptr<const Pim::Track> track;  // what a save writes
    };

    enum ExitPolicy
    {
        // The running task stops at its next report. At the exiting stage the announcer waits
        // up to 2 s for the thread to end.
        STOP_AT_EXIT,
        // The running task runs to its end. At the closing stage the announcer waits for an
        // idle thread to end, but not for a running task.
        FINISH_AT_EXIT
    };

    explicit TrackConvQueue(ExitPolicy policy);
    virtual ~TrackConvQueue();

    // Gives the job the next id and queues it; the id, or -1 while exiting.
    int Enqueue(Job job);
    // Ends and joins the thread. The thread calls Perform, so a derived destructor calls this
    // first. Never call it from a slot that runs on the worker thread.
    void Stop();

    // Runs on the worker thread.
    virtual TrackConvTask::Status Perform(const Job& job) = 0;
    // Called when the task's final state is stored, under the same lock.
    virtual void KeepResults(int id) { static_cast<void>(id); }
    std::mutex& GetResultsMutex() const { return m_resultsMutex; }

    // A report of the running task's own percent, shown with that path; false: stop.
    bool OnProgress(const std::wstring& shownPath, double percent);
    // A task is queued or running.
    bool HasWork() const;
    // Ends every queued task CANCELLED without running it.
    void ClearTasksQueue();
    void KillProgressMonitor();

private:
    void WorkingThreadFunction();
    void TreatTask(Job& job);
    void NotifyTaskDone(const TrackConvTask& task);
    void EndUnstarted(std::deque<Job>& dropped);
    void OnAppExit(AppExit::Stage stage);

    const ExitPolicy m_policy;
    mutable std::mutex m_queueMutex;  // the queue, the flags, the batch count, the next id
    mutable std::mutex m_resultsMutex;
    std::condition_variable m_wake;  // work queued, exiting, or the thread has ended
    std::thread m_thread;
    bool m_exiting = false;
    bool m_running = false;  // the thread was started and has not ended
    bool m_busy = false;     // the thread is at a task, not waiting for one
    bool m_monitored = false;
    bool m_exitConnected = false;
    FinishedSignal m_finishedSignal;
    ProgressSignal m_progressSignal;
    std::deque<Job> m_queue;
    std::map<int, TrackConvTask> m_finished;
    int m_batchCount = 0;
    int m_nextId = 0;
    SlotGuard m_exitSlot;
};
