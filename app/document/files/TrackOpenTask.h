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

class TrackLoaderI;

// One file loading on a worker thread: the loader builds its tree and data set, the worker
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

    // Starts the worker on the file; does nothing without a loader. The type says how the
    // loaded file is prepared (TFT_UNKNOWN: not at all).
    void Start(const std::wstring& path, TrackLoaderI* loader, TrackFileType type = TFT_UNKNOWN);

    TrackTree& GetTree() { return m_tree; }
    const boost::shared_ptr<TrackDataSetImpl>& GetDataSet() const { return m_dataSet; }
    const boost::shared_ptr<OperationProgress>& GetProgress() const { return m_progress; }
    const TrackLoaderI* GetLoader() const { return m_loader; }
    const std::wstring& GetPath() const { return m_path; }
    // Null unless the load succeeded and was prepared.
    const PreparedFile* GetPrepared() const { return m_prepared.get(); }

private:
    void Run(std::wstring path, TrackFileType type);

    TrackTree m_tree;
    boost::shared_ptr<TrackDataSetImpl> m_dataSet;
    boost::shared_ptr<OperationProgress> m_progress;
    TrackLoaderI* m_loader = nullptr;
    std::wstring m_path;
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
    // The loader's error text; empty without a loader.
    std::wstring GetErrorDesc() const;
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
