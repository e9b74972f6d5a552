/*
 * Copies a file on the GUI thread, writes the copy on a worker and reports the outcome back on the
 * GUI thread. Save appends a job and starts it when it is alone; Poll watches the front job and
 * calls Complete once its status is no longer saving. Complete takes the job out, starts the next
 * one and then runs the callbacks. The jobs share one saver, so its error text and left-out count
 * are read before the next save starts.
 */
#include "app/document/files/TrackSaveQueue.h"

#include <map>
#include <vector>

#include <boost/make_shared.hpp>
#include <boost/thread/thread.hpp>

#include "app/document/bus/FlagGuard.h"
#include "app/document/bus/FrameTick.h"
#include "app/document/files/FileResources.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "commonui/Translator.h"
#include "core/FileName.h"
#include "trackbase/PointExtras.h"
#include "trackbase/TrackTree.h"
#include "trackio/OperationProgress.h"
#include "trackio/TrackSaverI.h"

namespace {

// A file's tree and points as they were when the save was asked for, in a tree of their own.
struct FileCopy
{
    TrackTree tree;
    int fileId = 0;
    boost::shared_ptr<TrackDataSetImpl> points = boost::make_shared<TrackDataSetImpl>();
    // The pools the points' ids name, should the file close while it is written.
    std::vector<std::shared_ptr<const PointExtrasPool>> pointExtras;
};

// Copies the file with its folders and segments in tree order; false when it is no file.
bool CopyFile(const TrackTreeHolder& holder, int fileId, FileCopy& copy)
{
    const TrackTreeReaderI& reader = *holder.GetReader();
    std::vector<TrackTreeElemShort> elements;
    if (!reader.IsFile(fileId) || !TrackTreeAlg(&reader).GetAllDescendants(fileId, elements))
        return false;
    TrackTreeCreatorI& creator = *copy.tree.GetCreator();
    copy.pointExtras = holder.GetPointExtras();
    // The copy gives out its own ids, so a parent is looked up by its old id and must come before
    // its children. If file 12 became 1, a segment whose parent is 12 goes under ids[12], which is
    // 1; a parent not yet seen would give 0.
    std::map<int, int> ids;  // the document's id to the copy's
    for (const TrackTreeElemShort& element : elements) {
        TrackInfo::WholeFile file;
        TrackInfo::Folder folder;
        TrackInfo::Segment segment;
        int id = 0;
        if (element.type == TrackTreeElemI::FILE && reader.GetFile(element.id, file)) {
            id = copy.fileId = creator.AddFile(file);
        } else if (element.type == TrackTreeElemI::FOLDER && reader.GetFolder(element.id, folder)) {
            id = creator.AddFolder(folder, ids[element.parentId], -1);
        } else if (element.type == TrackTreeElemI::SEGMENT &&
                   reader.GetSegment(element.id, segment)) {
            id = creator.AddSegment(segment, ids[element.parentId], -1);
            // A segment without a track still enters the copied tree, without points.
            if (const boost::shared_ptr<TrackI> track = holder.GetTrack(element.id))
                copy.points->Add(id, boost::make_shared<TrackData>(track->GetTrackData()));
        }
        ids[element.id] = id;
    }
    return copy.fileId > 0;
}

}  // namespace

// One save from request to callback. The worker holds a reference to it, so it lives on the heap
// and keeps its address when its owning pointer moves.
struct TrackSaveQueue::Job
{
    std::wstring path;
    Done done;
    unsigned changes = 0;
    FileCopy copy;
    boost::shared_ptr<OperationProgress> progress = boost::make_shared<OperationProgress>();
    boost::thread worker;
    bool started = false;
};

TrackSaveQueue::TrackSaveQueue(TrackSaverI& saver, TrackTreeHolder& holder)
    : m_saver(saver), m_holder(holder)
{
    m_tick = ConnectFrameTick([this] { Poll(); });
}

TrackSaveQueue::~TrackSaveQueue()
{
    // The tick goes first, so no Poll can run during the teardown. The front job alone can have a
    // worker, so one join is enough.
    m_tick.disconnect();
    if (!m_saves.empty() && m_saves.front()->worker.joinable())
        m_saves.front()->worker.join();
}

bool TrackSaveQueue::Save(int fileId, const std::wstring& path, Done done)
{
    const boost::shared_ptr<TrackFileAttr> attr = m_holder.GetFileAttr(fileId);
    auto job = std::make_unique<Job>();
    if (!attr || !CopyFile(m_holder, fileId, job->copy))
        return false;
    job->path = path;
    job->done = std::move(done);
    job->changes = attr->changes;
    m_saves.push_back(std::move(job));
    // A size of 1 means nothing was writing; otherwise Complete starts this job in its turn.
    if (m_saves.size() == 1)
        Start(*m_saves.front());
    return true;
}

void TrackSaveQueue::Start(Job& job)
{
    job.started = true;
    // Set before the thread starts: Poll takes any other status as the end of the save and would
    // complete a job not yet written.
    job.progress->SetStatus(TrackSaverI::SS_SAVING);
    job.worker = boost::thread([this, &job] {
        m_saver.SaveTrack(job.path, job.copy.tree.GetReader(), job.copy.fileId, job.copy.points,
                          job.progress);
    });
}

void TrackSaveQueue::Poll()
{
    // Ticks inside a callback's dialog return here, so a save that ends meanwhile is completed
    // after the callback.
    if (m_inPoll || m_saves.empty())
        return;
    const FlagGuard guard(m_inPoll);
    Job& job = *m_saves.front();
    if (job.progress->GetStatus() == TrackSaverI::SS_SAVING)
        return;
    Complete();
}

// The callbacks may show dialogs, within which ticks go on: the queue is settled first.
void TrackSaveQueue::Complete()
{
    std::unique_ptr<Job> job = std::move(m_saves.front());
    m_saves.pop_front();
    job->worker.join();
    const bool saved = job->progress->GetStatus() == TrackSaverI::SS_OK;
    Result result;
    result.outcome = saved ? SAVED : FAILED;
    result.error = m_saver.GetErrorDesc();
    result.changes = job->changes;
    result.pointsLeftOut = m_saver.GetPointsLeftOut();
    std::deque<std::unique_ptr<Job>> dropped;
    // Swapped out before the callbacks, so a save that one of them queues starts afresh and is not
    // dropped with these. If A fails with B and C behind it, A hears FAILED, then B and C hear
    // DROPPED.
    if (!saved)
        dropped.swap(m_saves);
    if (!m_saves.empty())
        Start(*m_saves.front());
    if (job->done)
        job->done(result);
    for (const std::unique_ptr<Job>& later : dropped) {
        Result never;
        never.changes = later->changes;
        if (later->done)
            later->done(never);
    }
    // A callback may have queued a new save, and the waiting functions then stay until that one is
    // done. The swap keeps the loop valid when a function calls AfterSaves again.
    if (m_saves.empty()) {
        std::vector<boost::function<void()>> waiting;
        waiting.swap(m_afterSaves);
        for (const boost::function<void()>& then : waiting)
            then();
    }
}

void TrackSaveQueue::AfterSaves(boost::function<void()> then)
{
    if (m_saves.empty())
        then();
    else
        m_afterSaves.push_back(std::move(then));
}

double TrackSaveQueue::GetPercent() const
{
    return m_saves.empty() ? 0 : m_saves.front()->progress->GetPercent();
}

std::wstring TrackSaveQueue::GetStatusText() const
{
    if (m_saves.empty())
        return std::wstring();
    return Translator::Format(FileStringId::SAVING, FileName(m_saves.front()->path).GetFileName());
}
