/*
 * Runs a command's small jobs inline and sends large ones to the shared worker. The number the
 * worker gives back is kept so that the destructor can tell this module's job from another's.
 */
#include "app/document/bus/CommandWork.h"

BackgroundWork::Job CommandWork::NamedJob(const std::wstring& name)
{
    BackgroundWork::Job job;
    job.text = name + L"... (Esc cancels)";
    job.cancelNote = name + L" cancelled: nothing changed.";
    return job;
}

CommandWork::~CommandWork()
{
    // The work is shared, so without the number check this could cancel a job that another module
    // started later.
    if (m_job != 0 && m_work.GetJob() == m_job) {
        m_work.Cancel();
        m_work.Wait();
    }
}

bool CommandWork::Run(BackgroundWork::Job job, long long points)
{
    if (m_work.IsBusy())
        return false;
    if (points >= LARGE_POINTS)
        return Start(std::move(job));
    BackgroundWork::Progress progress;
    try {
        job.compute(progress);
    } catch (...) {
        // A failed compute still returns true, because the job was accepted; only finish is
        // skipped.
        return true;
    }
    if (job.finish)
        job.finish();
    return true;
}

bool CommandWork::Start(BackgroundWork::Job job)
{
    m_job = m_work.Start(std::move(job));
    return m_job != 0;
}
