/*
 * Follows a group of tasks by their ids and announces once when the last of them has ended. Open
 * and Save hand the work to the track set and add the id they get back; the track set's finished
 * signal returns through OnTaskFinished. Either path may be the one that finds the group complete,
 * and BecameFinished settles under the lock which of them announces. No status is kept here: each
 * question asks the track set again.
 */
#include "gpsdata/TrackConvWrapper.h"

#include <algorithm>

#include "gpsdata/TrackSet.h"

void TrackConvWrapper::AddTask(int id)
{
    AddTasks({id});
}

void TrackConvWrapper::AddTasks(const std::vector<int>& ids)
{
    if (ids.empty())
        return;
    bool finished = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ids.insert(m_ids.end(), ids.begin(), ids.end());
        // New tasks reopen the group, so one already announced as finished can fire once more.
        m_announced = false;
        // The tasks may have ended on the worker thread before they were added here.
        finished = BecameFinished();
    }
    if (finished)
        Callback();
}

void TrackConvWrapper::MergeWith(const TrackConvWrapper& other)
{
    // GetTaskIds returns a copy and frees the other group's lock before AddTasks takes this one,
    // so two groups merging into each other cannot deadlock. Merging a group with itself doubles
    // its ids.
    AddTasks(other.GetTaskIds());
}

void TrackConvWrapper::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The tasks themselves are not cancelled; when they end, OnTaskFinished no longer finds their
    // ids and stays silent.
    m_ids.clear();
    m_announced = false;
}

bool TrackConvWrapper::IsEmpty() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_ids.empty();
}

bool TrackConvWrapper::Contains(int id) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::find(m_ids.begin(), m_ids.end(), id) != m_ids.end();
}

std::vector<int> TrackConvWrapper::GetTaskIds() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_ids;
}

bool TrackConvWrapper::IsFinishedLocked() const
{
    TrackConvTask task;
    return std::all_of(m_ids.begin(), m_ids.end(), [this, &task](int id) {
        // A task without a stored final state makes GetStatus return false, so an unknown id keeps
        // the group unfinished.
        return GetStatus(id, task) && task.status != TrackConvTask::NOT_FINISHED;
    });
}

bool TrackConvWrapper::IsConversionFinished() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return IsFinishedLocked();
}

bool TrackConvWrapper::HasConversionSucceeded() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    TrackConvTask task;
    return std::all_of(m_ids.begin(), m_ids.end(), [this, &task](int id) {
        return GetStatus(id, task) && task.status == TrackConvTask::DONE;
    });
}

bool TrackConvWrapper::HasErrors() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    TrackConvTask task;
    return std::any_of(m_ids.begin(), m_ids.end(), [this, &task](int id) {
        return GetStatus(id, task) && task.status != TrackConvTask::DONE &&
               task.status != TrackConvTask::CANCELLED &&
               task.status != TrackConvTask::NOT_FINISHED;
    });
}

bool TrackConvWrapper::BecameFinished()
{
    if (m_announced || !IsFinishedLocked())
        return false;
    // Set under the same lock as the test, so one completion is announced once. With tasks 7 and
    // 8, the end of 7 leaves this unset while 8 runs, and the end of 8 sets it.
    m_announced = true;
    return true;
}

void TrackConvWrapper::OnTaskFinished(int id)
{
    bool finished = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The signal also reports tasks of other groups. An id of this group that is not added yet
        // is passed over too; AddTasks makes up for it with its own check.
        if (std::find(m_ids.begin(), m_ids.end(), id) == m_ids.end())
            return;
        finished = BecameFinished();
    }
    if (finished)
        Callback();
}

TrackLoadWrapper::TrackLoadWrapper() : TrackLoadWrapper(TrackSet::GetInstance()) {}

TrackLoadWrapper::TrackLoadWrapper(TrackSet& trackSet) : m_trackSet(trackSet)
{
    ConnectTo(m_trackSet.GetOpenFinishedEvent());
}

TrackLoadWrapper::~TrackLoadWrapper()
{
    // Must happen while this class's GetStatus still exists, because OnTaskFinished reaches it
    // through a virtual call that is pure in the base.
    Disconnect();
}

bool TrackLoadWrapper::Open(const std::wstring& path, const TrackFormat& format)
{
    const int id = m_trackSet.AddTrackFromFile(path, format);
    // The queue numbers its tasks from 0, so 0 is a valid id and only a negative one is a refusal.
    if (id < 0)
        return false;
    AddTask(id);
    return true;
}

void TrackLoadWrapper::GetOpenedTrackGuids(std::vector<int>& guids) const
{
    TrackConvTask task;
    for (int id : GetTaskIds()) {
        if (GetStatus(id, task) && task.status == TrackConvTask::DONE)
            m_trackSet.GetTrackGuidsByLoaderTask(id, guids);
    }
}

bool TrackLoadWrapper::GetStatus(int id, TrackConvTask& task) const
{
    return m_trackSet.GetOpeningStatus(id, task);
}

TrackSaveWrapper::TrackSaveWrapper() : TrackSaveWrapper(TrackSet::GetInstance()) {}

TrackSaveWrapper::TrackSaveWrapper(TrackSet& trackSet) : m_trackSet(trackSet)
{
    ConnectTo(m_trackSet.GetSaveFinishedEvent());
}

TrackSaveWrapper::~TrackSaveWrapper()
{
    Disconnect();
}

bool TrackSaveWrapper::Save(const Pim::Track& track, const std::wstring& path,
                            const TrackFormat& format)
{
    const int id = m_trackSet.SaveTrack(track, path, format);
    if (id < 0)
        return false;
    AddTask(id);
    return true;
}

bool TrackSaveWrapper::GetStatus(int id, TrackConvTask& task) const
{
    return m_trackSet.GetSavingStatus(id, task);
}
