/*
 * Runs a job's compute step on a worker thread and its finish step on a later frame tick. The two
 * threads meet in the shared Progress, whose atomic flags carry cancelling one way and completion
 * the other, so no lock is taken.
 */
#include "app/document/bus/BackgroundWork.h"

#include "app/document/bus/FrameTick.h"
#include "app/document/bus/StatusNote.h"
#include "core/MonotonicClock.h"
#include "core/Singleton.h"

BackgroundWork& BackgroundWork::Instance()
{
    return Singleton<BackgroundWork>::Instance();
}

BackgroundWork::BackgroundWork() : BackgroundWork(MonotonicClock::System()) {}

BackgroundWork::BackgroundWork(boost::shared_ptr<MonotonicClock> clock) : m_clock(std::move(clock))
{
    m_tick = ConnectFrameTick([this] { OnTick(); });
}

BackgroundWork::~BackgroundWork()
{
    // A thread object destroyed while joinable would end the program. The job's finish step does
    // not run here.
    Cancel();
    if (m_worker.joinable())
        m_worker.join();
}

unsigned BackgroundWork::Start(Job job)
{
    // The busy flag is cleared only after End has joined the worker, so the assignment below never
    // replaces a joinable thread.
    if (m_busy)
        return 0;
    m_job = std::move(job);
    // A note of an earlier command would outlive this one's run: the work takes its place.
    if (!StatusNote::GetText().empty())
        StatusNote::Show(std::wstring());
    m_progress = std::make_shared<Progress>();
    m_busy = true;
    m_started = m_clock->Now();
    // The worker holds its own share of what it reports on.
    m_worker = std::thread([compute = m_job.compute, progress = m_progress] {
        // An exception leaving the thread function would end the program, so it is turned into a
        // cancellation.
        try {
            compute(*progress);
        } catch (...) {
            // A job that failed leaves the document as it was.
            progress->m_cancelled = true;
        }
        // Set last, so that whoever sees it also sees a failure recorded above.
        progress->m_done = true;
    });
    // Counted up first: numbers start at 1 and 0 stays free for a refusal.
    return ++m_jobs;
}

void BackgroundWork::Cancel()
{
    if (m_progress)
        m_progress->m_cancelled = true;
}

double BackgroundWork::GetSeconds() const
{
    return m_busy ? m_clock->Now() - m_started : 0;
}

void BackgroundWork::OnTick()
{
    if (m_busy && m_progress->m_done)
        End();
}

void BackgroundWork::Wait()
{
    if (m_busy)
        End();
}

void BackgroundWork::End()
{
    m_worker.join();
    // Taken out, and the busy flag cleared, before finish is called, because finish may start
    // another job that fills these members again.
    const Job job = std::move(m_job);
    m_job = Job();
    const bool cancelled = m_progress->IsCancelled();
    m_busy = false;
    // A cancel that arrives after compute returned but before this point still counts, and finish
    // is skipped.
    if (cancelled) {
        ++m_cancelledCount;
        if (!job.cancelNote.empty())
            StatusNote::Show(job.cancelNote);
        return;
    }
    if (job.finish)
        job.finish();
}
