/*
 * Loads one file on a worker thread and hands the outcome over through a progress object. Start
 * resets the task's state and launches Run, which reads the file, keeps the error text, prepares
 * the result and writes the final status last. That last write is the hand-over: what the worker
 * fills must be complete before it, because a poll may use the file right after.
 */
#include "app/document/files/TrackOpenTask.h"

#include <boost/make_shared.hpp>

#include "core/FileName.h"
#include "trackio/LoadManager.h"

namespace {

// The reader's side of the task's progress, which keeps the reader's final status back: the
// GUI thread takes the file once the status is final, and the preparation comes first.
class LoaderProgress : public OperationProgressI
{
public:
    explicit LoaderProgress(OperationProgress& shown) : m_shown(shown) {}
    void SetPercent(double percent) override { m_shown.SetPercent(percent); }
    bool IsCancelled() const override { return m_shown.IsCancelled(); }
    // A final status from the reader is dropped; Run takes it from the loader's return value and
    // publishes it after the preparation.
    void SetStatus(int status) override
    {
        if (status == TrackLoaderI::LS_LOADING)
            m_shown.SetStatus(status);
    }

private:
    OperationProgress& m_shown;
};

}  // namespace

TrackOpenTaskImpl::TrackOpenTaskImpl()
    : m_dataSet(boost::make_shared<TrackDataSetImpl>()),
      m_progress(boost::make_shared<OperationProgress>())
{}

// The worker uses this object's members, so it must end before they are destroyed.
TrackOpenTaskImpl::~TrackOpenTaskImpl()
{
    if (m_thread.joinable()) {
        m_progress->SetCancel();
        m_thread.join();
    }
}

void TrackOpenTaskImpl::Start(const std::wstring& path, const LoadManager& loads,
                              TrackFileType type)
{
    if (m_thread.joinable()) {
        m_progress->SetCancel();
        m_thread.join();
    }
    m_path = path;
    m_progress->Reset();
    // Set before the thread exists, so a poll right after Start sees a running load.
    m_progress->SetStatus(TrackLoaderI::LS_LOADING);
    m_loads = &loads;
    m_errorDesc.clear();
    m_prepared.reset();
    m_thread = boost::thread(&TrackOpenTaskImpl::Run, this, path, type);
}

void TrackOpenTaskImpl::Run(std::wstring path, TrackFileType type)
{
    const auto progress = boost::make_shared<LoaderProgress>(*m_progress);
    const LoadManager::Loaded loaded =
        m_loads->LoadVerified(path, type, m_tree.GetCreator(), m_dataSet, progress);
    m_errorDesc = loaded.reason;
    const bool read =
        loaded.status == TrackLoaderI::LS_OK || loaded.status == TrackLoaderI::LS_CUT_OFF;
    // A cut-off file is prepared too, since its points may still be opened.
    if (read && !m_progress->IsCancelled())
        m_prepared = PreparedFile::Prepare(*m_tree.GetReader(), *m_dataSet, type,
                                           [this] { return m_progress->IsCancelled(); });
    m_progress->SetStatus(loaded.status);
}

Time TrackOpenTask::GetModificationTime() const
{
    return FileName(m_impl->GetPath()).GetModificationTime();
}
