/*
 * Loads a track file on its own thread, into a data set and a progress record shared with the
 * loader. A new Start and the destructor both cancel and join a thread still held, since it works
 * on this object's members.
 */
#include "app/document/TrackOpenTask.h"

#include <boost/make_shared.hpp>

#include "core/FileName.h"
#include "trackio/TrackLoaderI.h"

TrackOpenTaskImpl::TrackOpenTaskImpl()
    : m_dataSet(boost::make_shared<TrackDataSetImpl>()),
      m_progress(boost::make_shared<OperationProgress>())
{}

TrackOpenTaskImpl::~TrackOpenTaskImpl()
{
    if (m_thread.joinable()) {
        m_progress->SetCancel();
        m_thread.join();
    }
}

void TrackOpenTaskImpl::Start(const std::wstring& path, TrackLoaderI* loader)
{
    if (!loader)
        return;
    // The old thread must be gone before the path, progress and loader are set for the new one.
    if (m_thread.joinable()) {
        m_progress->SetCancel();
        m_thread.join();
    }
    m_path = path;
    m_progress->Reset();
    m_progress->SetStatus(TrackLoaderI::LS_LOADING);
    // Set before the thread starts, because Run uses it without a check.
    m_loader = loader;
    m_thread = boost::thread(&TrackOpenTaskImpl::Run, this, path);
}

void TrackOpenTaskImpl::Run(std::wstring path)
{
    m_loader->OpenTrack(path, m_tree.GetCreator(), m_dataSet, m_progress);
}

Time TrackOpenTask::GetModificationTime() const
{
    return FileName(m_impl->GetPath()).GetModificationTime();
}

std::wstring TrackOpenTask::GetErrorDesc() const
{
    const TrackLoaderI* loader = m_impl->GetLoader();
    // Until a Start with a loader there is none to ask, and the text is empty.
    return loader ? loader->GetErrorDesc() : std::wstring();
}
