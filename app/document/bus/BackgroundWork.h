#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>

class MonotonicClock;

// Long work on the document, one piece at a time, done on a worker thread while the window goes
// on. A job's compute step runs on the worker and only reads the document: while the work is
// busy the program takes no input that could change it (the shell holds the input back, and
// Esc cancels). Its finish step runs on the GUI thread at the first frame tick after the worker
// returned, and writes the result. A cancelled job finishes with nothing changed.
//
// States: idle -> running (Start; the worker computes) -> idle at the first tick after the
// worker returned (finish, unless cancelled; the work is idle again before finish runs, so a
// dialog that finish shows takes input). The GUI thread never waits on the worker, except in
// Wait, which tests and benchmarks use, and at destruction, which cancels and joins.
class BackgroundWork
{
public:
    // What the compute step tells and asks; safe from any thread.
    class Progress
    {
    public:
        // 0 to 100.
        void Set(double percent) { m_permille = static_cast<int>(percent * 10); }
        double Get() const { return m_permille / 10.0; }
        bool IsCancelled() const { return m_cancelled; }

    private:
        friend class BackgroundWork;
        std::atomic<int> m_permille{0};
        std::atomic<bool> m_cancelled{false};
        std::atomic<bool> m_done{false};
    };

    struct Job
    {
        // What the status bar says while it runs.
        std::wstring text;
        // The status note (StatusNote.h) of a job that ends cancelled; none when empty.
        std::wstring cancelNote;
        std::function<void(Progress&)> compute;
        std::function<void()> finish;
    };

    // The program's own, on the system clock.
    static BackgroundWork& Instance();

    BackgroundWork();
    explicit BackgroundWork(boost::shared_ptr<MonotonicClock> clock);
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    // The job's number, or 0, starting nothing, while a job is busy. GUI thread.
    unsigned Start(Job job);
    // From Start until the tick after the worker returned.
    bool IsBusy() const { return m_busy; }
    // The number of the busy job; 0 when idle.
    unsigned GetJob() const { return m_busy ? m_jobs : 0; }
    // The running job will not finish; its worker stops at its next look at the flag.
    void Cancel();
    bool IsCancelled() const { return m_progress && m_progress->IsCancelled(); }
    double GetPercent() const { return m_progress ? m_progress->Get() : 0; }
    const std::wstring& GetText() const { return m_job.text; }
    // Seconds since the running job started; 0 when idle.
    double GetSeconds() const;
    // How many jobs ended cancelled or failed.
    unsigned GetCancelledCount() const { return m_cancelledCount; }

    // Finishes the job when its worker has returned; run by the frame tick.
    void OnTick();
    // Waits for the worker and finishes the job as the tick would.
    void Wait();

private:
    void End();

    boost::shared_ptr<MonotonicClock> m_clock;
    Job m_job;
    std::shared_ptr<Progress> m_progress;
    std::thread m_worker;
    bool m_busy = false;
    unsigned m_jobs = 0;
    double m_started = 0;
    unsigned m_cancelledCount = 0;
    boost::signals2::scoped_connection m_tick;
};
