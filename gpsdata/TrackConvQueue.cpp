/*
 * Runs queued jobs one after another on a worker thread that the first accepted Enqueue starts. A
 * job passes from the queue through WorkingThreadFunction to TreatTask, which calls Perform,
 * stores the result and only then lets NotifyTaskDone fire the finished signal. Jobs dropped
 * before they start get their result from EndUnstarted instead. One mutex guards the queue and its
 * flags, the other the results; this code takes them one after the other, never nested, and holds
 * neither while a signal fires.
 */
#include "gpsdata/TrackConvQueue.h"

#include <chrono>
#include <cmath>

#include "core/AppExit.h"

namespace {

const std::chrono::seconds EXIT_WAIT(2);

// The batch's percent while one of its tasks reports its own: tasks done, plus the part of
// the running one. batch counts every task of the batch, queued the ones still waiting.
int BatchPercent(int batch, size_t queued, double percent)
{
    // Without this test an infinite report would be clamped to 100 or 0 by its sign; here it
    // counts as 0, as NaN does.
    if (!std::isfinite(percent))
        percent = 0;
    percent = std::fmin(std::fmax(percent, 0.0), 100.0);
    const double share = 100.0 / batch;
    // The 1 is the running task. With batch 4, 2 still queued and percent 50, done is 1 and the
    // share 25, so the result is 25 + 12.5, cut to 37.
    const double done = static_cast<double>(batch) - static_cast<double>(queued) - 1;
    const double overall = share * done + share * percent / 100.0;
    return static_cast<int>(std::fmin(std::fmax(overall, 0.0), 100.0));
}

}  // namespace

TrackConvQueue::TrackConvQueue(ExitPolicy policy) : m_policy(policy) {}

TrackConvQueue::~TrackConvQueue()
{
    Stop();
}

void TrackConvQueue::Stop()
{
    std::deque<Job> dropped;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_exiting = true;
        dropped.swap(m_queue);
        m_wake.notify_all();
    }
    // Called after the lock is released, because EndUnstarted locks the queue mutex itself and
    // std::mutex cannot be taken twice by one thread.
    EndUnstarted(dropped);
    // Not joinable when no task was ever accepted, as no thread was started then.
    if (m_thread.joinable())
        m_thread.join();
    m_exitSlot.Close();
}

int TrackConvQueue::Enqueue(Job job)
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    if (!m_exitConnected) {
        m_exitSlot.Connect(AppExit::GetSignal(),
                           [this](AppExit::Stage stage) { OnAppExit(stage); });
        m_exitConnected = true;
    }
    // Asked after connecting, so that no stage change can slip between the two.
    if (m_exiting || AppExit::GetStage() != AppExit::Running)
        return -1;
    const int id = m_nextId++;
    job.task.id = id;
    job.task.status = TrackConvTask::NOT_FINISHED;
    m_queue.push_back(std::move(job));
    ++m_batchCount;
    if (m_running) {
        m_wake.notify_all();
    } else {
        // Set under the lock before the thread starts, so a second Enqueue cannot start another
        // one. The new thread waits for the mutex until this call returns.
        m_running = true;
        m_thread = std::thread(&TrackConvQueue::WorkingThreadFunction, this);
    }
    return id;
}

void TrackConvQueue::WorkingThreadFunction()
{
    std::unique_lock<std::mutex> lock(m_queueMutex);
    while (!m_exiting) {
        if (m_queue.empty()) {
            m_busy = false;
            // Whatever ends the wait, the loop tests the exit flag and the queue again, so a
            // spurious wake does no harm.
            m_wake.wait(lock);
            continue;
        }
        m_busy = true;
        Job job = std::move(m_queue.front());
        m_queue.pop_front();
        // Released while the task runs, so that other threads can queue or clear tasks and
        // OnProgress can take the mutex itself.
        lock.unlock();
        TreatTask(job);
        lock.lock();
    }
    m_busy = false;
    m_running = false;
    m_wake.notify_all();
}

void TrackConvQueue::TreatTask(Job& job)
{
    job.task.status = Perform(job);
    {
        std::lock_guard<std::mutex> lock(m_resultsMutex);
        m_finished[job.task.id] = job.task;
        KeepResults(job.task.id);
    }
    // Comes after the result is stored and its lock released, so a slot that calls GetStatus with
    // this id finds the final state.
    NotifyTaskDone(job.task);
}

void TrackConvQueue::NotifyTaskDone(const TrackConvTask& task)
{
    bool batchOver = false;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        if (m_exiting)
            return;
        // The task's result is stored: with nothing queued, no work is left.
        if (m_queue.empty())
            m_busy = false;
        if (m_monitored && m_queue.empty()) {
            m_batchCount = 0;
            batchOver = true;
        }
    }
    // The end mark of the batch goes out before the finished signal of its last task.
    if (batchOver)
        KillProgressMonitor();
    m_finishedSignal(task.id);
}

bool TrackConvQueue::OnProgress(const std::wstring& shownPath, double percent)
{
    int batch = 0;
    size_t queued = 0;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        // While exiting, nothing is reported any more; the policy alone decides whether the
        // running task goes on.
        if (m_exiting)
            return m_policy == FINISH_AT_EXIT;
        if (!m_monitored)
            return true;
        batch = m_batchCount;
        queued = m_queue.size();
    }
    // Only a cancel empties a batch under a running task.
    if (batch == 0)
        return false;
    const boost::optional<int> answer =
        m_progressSignal(shownPath, BatchPercent(batch, queued, percent));
    // The answer is empty when no slot is connected, which counts as going on. With several slots,
    // the signal's default combiner gives the answer of the last one called.
    if (answer && *answer == -1) {
        KillProgressMonitor();
        ClearTasksQueue();
        return false;
    }
    return true;
}

void TrackConvQueue::OnAppExit(AppExit::Stage stage)
{
    std::unique_lock<std::mutex> lock(m_queueMutex);
    m_exiting = true;
    std::deque<Job> dropped;
    dropped.swap(m_queue);
    m_wake.notify_all();
    lock.unlock();
    EndUnstarted(dropped);
    lock.lock();
    // The thread clears m_running under this same mutex, which the waits below give up while they
    // sleep; otherwise it could not reach its end.
    const auto ended = [this] { return !m_running; };
    if (m_policy == FINISH_AT_EXIT) {
        if (stage == AppExit::Closing && !m_busy)
            m_wake.wait(lock, ended);
    } else if (stage == AppExit::Exiting) {
        m_wake.wait_for(lock, EXIT_WAIT, ended);
    }
}

bool TrackConvQueue::GetStatus(int id, TrackConvTask& task) const
{
    std::lock_guard<std::mutex> lock(m_resultsMutex);
    const auto found = m_finished.find(id);
    if (found == m_finished.end())
        return false;
    task = found->second;
    return true;
}

TrackConvQueue::ProgressSignal& TrackConvQueue::GetProgressEvent()
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_monitored = true;
    return m_progressSignal;
}

bool TrackConvQueue::HasProgressMonitor() const
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    return m_monitored;
}

bool TrackConvQueue::HasWork() const
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    return m_busy || !m_queue.empty();
}

void TrackConvQueue::ClearTasksQueue()
{
    std::deque<Job> dropped;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        dropped.swap(m_queue);
        // While a monitor is attached, the zero also stops the running task: its next OnProgress
        // finds an empty batch and returns false, if nothing was queued since.
        m_batchCount = 0;
    }
    EndUnstarted(dropped);
}

// A task that will never run still ends, cancelled, so that whoever waits for it learns so.
void TrackConvQueue::EndUnstarted(std::deque<Job>& dropped)
{
    if (dropped.empty())
        return;
    {
        std::lock_guard<std::mutex> lock(m_resultsMutex);
        for (Job& job : dropped) {
            job.task.status = TrackConvTask::CANCELLED;
            m_finished[job.task.id] = job.task;
        }
    }
    {
        // Exiting, nothing fires, as for a task that ends then.
        std::lock_guard<std::mutex> lock(m_queueMutex);
        if (m_exiting)
            return;
    }
    for (const Job& job : dropped)
        m_finishedSignal(job.task.id);
}

void TrackConvQueue::KillProgressMonitor()
{
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        if (!m_monitored)
            return;
        // Tested and cleared under one lock, so when two threads end the monitor at once, only one
        // of them sends the mark.
        m_monitored = false;
    }
    m_progressSignal(std::wstring(), 101);
}
