#pragma once

#include <memory>
#include <string>

#include <boost/shared_ptr.hpp>
#include <boost/thread/thread.hpp>

#include "app/document/model/PreparedFile.h"
#include "core/Time.h"
#include "trackbase/TrackDataSetImpl.h"
#include "trackbase/TrackTree.h"
#include "trackio/OperationProgress.h"

class LoadManager;

// One file loading on a worker thread: its reader builds its tree and data set, the worker
// then prepares what the file needs to enter the document (PreparedFile), and only then leaves
// the loader's result in the progress, which the GUI thread polls. The GUI thread touches the
// tree, the data and the prepared parts only after the progress shows a final status.
//
// The worker is joined when the task dies: the queue drops a task after its final status, so
// that join is immediate; a task dropped while loading is cancelled first.
class TrackOpenTaskImpl
{
public:
    TrackOpenTaskImpl();
    ~TrackOpenTaskImpl();
    TrackOpenTaskImpl(const TrackOpenTaskImpl&) = delete;
    TrackOpenTaskImpl& operator=(const TrackOpenTaskImpl&) = delete;

    // Starts the worker on a file that loads has verified as of the type
    // (LoadManager::LoadVerified), which also says how the loaded file is prepared. loads must
    // outlive the worker.
    void Start(const std::wstring& path, const LoadManager& loads, TrackFileType type);

    TrackTree& GetTree() { return m_tree; }
    const boost::shared_ptr<TrackDataSetImpl>& GetDataSet() const { return m_dataSet; }
    const boost::shared_ptr<OperationProgress>& GetProgress() const { return m_progress; }
    // The reader's error text once the progress shows a final status.
    const std::wstring& GetErrorDesc() const { return m_errorDesc; }
    const std::wstring& GetPath() const { return m_path; }
    // Null unless the load succeeded and was prepared.
    const PreparedFile* GetPrepared() const { return m_prepared.get(); }

private:
    void Run(std::wstring path, TrackFileType type);

    TrackTree m_tree;
    boost::shared_ptr<TrackDataSetImpl> m_dataSet;
    boost::shared_ptr<OperationProgress> m_progress;
    const LoadManager* m_loads = nullptr;
    std::wstring m_path;
    std::wstring m_errorDesc;
    std::unique_ptr<PreparedFile> m_prepared;
    boost::thread m_thread;
};

// A handle to a task; copies share it.
class TrackOpenTask
{
public:
    TrackOpenTask() = default;
    explicit TrackOpenTask(boost::shared_ptr<TrackOpenTaskImpl> impl) : m_impl(std::move(impl)) {}

    bool IsValid() const { return m_impl != nullptr; }
    TrackOpenTaskImpl& GetImpl() const { return *m_impl; }

    std::wstring GetPath() const { return m_impl->GetPath(); }
    Time GetModificationTime() const;
    // The reader's error text; empty without one.
    std::wstring GetErrorDesc() const { return m_impl->GetErrorDesc(); }
    boost::shared_ptr<OperationProgressReadI> GetProgress() const { return m_impl->GetProgress(); }
    boost::shared_ptr<const TrackTreeReaderI> GetTreeReader() const
    {
        return m_impl->GetTree().GetReader();
    }
    boost::shared_ptr<TrackDataSetImpl> GetDataSet() const { return m_impl->GetDataSet(); }
    const PreparedFile* GetPrepared() const { return m_impl->GetPrepared(); }

private:
    boost::shared_ptr<TrackOpenTaskImpl> m_impl;
};
