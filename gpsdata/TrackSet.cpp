/*
 * Holds tracks by guid with their selection and visibility, and ties them to a loader and a saver
 * that work on threads of their own. A load goes out through AddTrackFromFile and comes back in
 * OnTracksLoaded; a save goes out through SaveTrack and comes back in OnTrackSaved. One mutex
 * guards the maps and sets. It is released before the set's own signal fires, as a slot that
 * called back in would lock it twice.
 */
#include "gpsdata/TrackSet.h"

#include "core/Singleton.h"
#include "gpsdata/TrackLoader.h"
#include "gpsdata/TrackSaver.h"

TrackSet::TrackSet()
    : m_loader(std::make_unique<TrackLoader>()), m_saver(std::make_unique<TrackSaver>())
{
    // First to connect, so a load's tracks are stored before any later slot hears of it.
    m_loader->GetFinishedEvent().connect([this](int task) { OnTracksLoaded(task); });
    m_saver->GetFinishedEvent().connect([this](int task) { OnTrackSaved(task); });
}

TrackSet::~TrackSet()
{
    // Their threads call into the maps below.
    m_loader.reset();
    m_saver.reset();
}

TrackSet& TrackSet::GetInstance()
{
    return Singleton<TrackSet>::Instance();
}

int TrackSet::GetTotal() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_tracks.size());
}

// The lock covers the lookup, not the caller's use of the pointer. A later store under the same
// guid assigns over this object, so the pointer then shows the new track.
Pim::Track* TrackSet::GetTrack(int guid)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_tracks.find(guid);
    return found == m_tracks.end() ? nullptr : &found->second;
}

std::vector<int> TrackSet::GetTrackGuids() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<int> guids;
    guids.reserve(m_tracks.size());
    for (const auto& entry : m_tracks)
        guids.push_back(entry.first);
    return guids;
}

std::set<int> TrackSet::GetUnsavedTrackGuids() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::set<int> guids;
    for (const auto& entry : m_tracks) {
        if (!entry.second.IsSaved())
            guids.insert(entry.first);
    }
    return guids;
}

// Appends to guids. An unknown task adds nothing, and neither does a load that failed or held no
// tracks, since OnTracksLoaded records only loads that gave some.
void TrackSet::GetTrackGuidsByLoaderTask(int task, std::vector<int>& guids) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_loadTasks.find(task);
    if (found != m_loadTasks.end())
        guids.insert(guids.end(), found->second.begin(), found->second.end());
}

// The record outlives the save, so this also answers for finished and failed ones; guid is left
// alone when the answer is false.
bool TrackSet::GetTrackGuidBySaverTask(int task, int& guid) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_saveTasks.find(task);
    if (found == m_saveTasks.end())
        return false;
    guid = found->second.guid;
    return true;
}

// The caller must hold m_mutex. The count rises on each store, also when a track is replaced, and
// so tells OnTrackSaved whether the track is still the one that was saved.
void TrackSet::Store(Pim::Track&& track)
{
    const int guid = track.GetGuid();
    ++m_storeCounts[guid];
    const auto found = m_tracks.find(guid);
    if (found == m_tracks.end())
        m_tracks.emplace(guid, std::move(track));
    else
        found->second = std::move(track);
}

void TrackSet::AddTrack(const Pim::Track& track, bool visible)
{
    // The caller's track keeps its own saved mark; the stored copy counts as unsaved until a save
    // of it ends well.
    Pim::Track copy(track);
    copy.SetSaved(false);
    const int guid = copy.GetGuid();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (visible)
            m_visible.insert(guid);
        Store(std::move(copy));
    }
    m_notifySignal(TrkNotify(TrkNotify::TRACKS_ADDED, this, {guid}));
}

int TrackSet::AddTrackFromFile(const std::wstring& path, const TrackFormat& format)
{
    return m_loader->Open(path, format);
}

int TrackSet::SaveTrack(const Pim::Track& track, const std::wstring& path,
                        const TrackFormat& format)
{
    // Held across the save and the record: a save that ends at once finds itself recorded.
    std::lock_guard<std::mutex> lock(m_mutex);
    const int task = m_saver->Save(path, format, track);
    // If the count is 2 now and the track is stored again during the save, it is 3 when
    // OnTrackSaved compares, and the saved mark is left alone. A refused save, with a negative id,
    // leaves no record.
    if (task >= 0)
        m_saveTasks[task] = SaveRecord{track.GetGuid(), m_storeCounts[track.GetGuid()]};
    return task;
}

void TrackSet::OnTracksLoaded(int task)
{
    TrackConvTask finished;
    std::vector<Pim::Track> tracks;
    if (m_loader->GetStatus(task, finished) && finished.status == TrackConvTask::DONE)
        m_loader->GetResults(task, tracks);
    std::vector<int> guids;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (Pim::Track& track : tracks) {
            const int guid = track.GetGuid();
            track.SetSaved(true);
            m_visible.insert(guid);
            // With three tracks loaded and nothing selected, the first fills the selection, so the
            // other two stay out of it.
            if (m_selection.empty())
                m_selection.insert(guid);
            Store(std::move(track));
            guids.push_back(guid);
        }
        if (!guids.empty())
            m_loadTasks[task] = guids;
        // Done even without tracks, or a failed load would be reported as running for ever. It
        // shares the lock with the guids, so whoever sees the load ended finds them too.
        m_settledLoads.insert(task);
    }
    if (!guids.empty())
        m_notifySignal(TrkNotify(TrkNotify::TRACKS_ADDED, this, guids));
}

void TrackSet::OnTrackSaved(int task)
{
    TrackConvTask finished;
    const bool done = m_saver->GetStatus(task, finished) && finished.status == TrackConvTask::DONE;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Comes before the early returns, so a failed save does not look unfinished for ever.
    m_settledSaves.insert(task);
    if (!done)
        return;
    const auto record = m_saveTasks.find(task);
    if (record == m_saveTasks.end())
        return;
    const int guid = record->second.guid;
    const auto track = m_tracks.find(guid);
    // A track stored again after the save was queued is not what was saved.
    if (track != m_tracks.end() && m_storeCounts[guid] == record->second.stored)
        track->second.SetSaved(true);
}

int TrackSet::GetFirstSelectedNum() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The set is sorted, so this is the lowest guid and not the one chosen first: selecting 7 and
    // then 3 gives 3.
    return m_selection.empty() ? -1 : *m_selection.begin();
}

std::set<int> TrackSet::GetSelection() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_selection;
}

// Replaces the whole selection. Guids are not checked against the stored tracks, and no signal is
// sent.
void TrackSet::SetSelection(const std::set<int>& selection)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (&selection != &m_selection)
        m_selection = selection;
}

void TrackSet::SetSelected(int guid, bool selected)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (selected)
        m_selection.insert(guid);
    else
        m_selection.erase(guid);
}

void TrackSet::SelectAll()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& entry : m_tracks)
        m_selection.insert(entry.first);
}

void TrackSet::DeselectAll()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_selection.clear();
}

std::set<int> TrackSet::GetVisible() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_visible;
}

bool TrackSet::IsVisible(int guid) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_visible.count(guid) > 0;
}

void TrackSet::SetVisible(int guid, bool visible)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (visible)
        m_visible.insert(guid);
    else
        m_visible.erase(guid);
}

unsigned TrackSet::GetNumVisiblePt() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    unsigned total = 0;
    for (int guid : m_visible) {
        // SetVisible takes any guid, so one without a track is possible and adds no points.
        const auto found = m_tracks.find(guid);
        if (found != m_tracks.end())
            total += static_cast<unsigned>(found->second.GetPoints().size());
    }
    return total;
}

unsigned TrackSet::GetTotalPtNum() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    unsigned total = 0;
    for (const auto& entry : m_tracks)
        total += static_cast<unsigned>(entry.second.GetPoints().size());
    return total;
}

bool TrackSet::GetOpeningStatus(int task, TrackConvTask& status) const
{
    // HoldUntilSettled answers true in either case, so a false result comes from the queue alone.
    return m_loader->GetStatus(task, status) && HoldUntilSettled(m_settledLoads, task, status);
}

bool TrackSet::GetSavingStatus(int task, TrackConvTask& status) const
{
    return m_saver->GetStatus(task, status) && HoldUntilSettled(m_settledSaves, task, status);
}

bool TrackSet::HoldUntilSettled(const std::set<int>& settled, int task, TrackConvTask& status) const
{
    // The queue marks a task ended before its finished signal reaches this set: until the set
    // has stored the loaded tracks or marked the saved one, the task still counts as running,
    // so a caller that asks in between cannot act on a result that is not there yet.
    if (status.status == TrackConvTask::NOT_FINISHED)
        return true;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (settled.count(task) == 0)
        status.status = TrackConvTask::NOT_FINISHED;
    return true;
}

const std::vector<TrackFormat>& TrackSet::GetOpenFormats() const
{
    return m_loader->GetAcceptableFormats();
}

const std::vector<TrackFormat>& TrackSet::GetSaveFormats() const
{
    return m_saver->GetAcceptableFormats();
}

TrackConvQueue::ProgressSignal& TrackSet::GetOpenProgressEvent()
{
    return m_loader->GetProgressEvent();
}

TrackConvQueue::ProgressSignal& TrackSet::GetSaveProgressEvent()
{
    return m_saver->GetProgressEvent();
}

// Slots connected here run after OnTracksLoaded, which the constructor connected, so the tracks
// are already stored when they are called.
TrackConvQueue::FinishedSignal& TrackSet::GetOpenFinishedEvent()
{
    return m_loader->GetFinishedEvent();
}

TrackConvQueue::FinishedSignal& TrackSet::GetSaveFinishedEvent()
{
    return m_saver->GetFinishedEvent();
}

bool TrackSet::HasOpenMonitor() const
{
    return m_loader->HasProgressMonitor();
}

bool TrackSet::HasSaveMonitor() const
{
    return m_saver->HasProgressMonitor();
}

bool TrackSet::HasIncompletedActions() const
{
    // Loads do not count: only a queued or running save answers true.
    return m_saver->IsSaveInProgress();
}
