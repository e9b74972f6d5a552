#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <boost/signals2/signal.hpp>

#include "gpsdata/Track.h"
#include "gpsdata/TrackConvQueue.h"
#include "gpsdata/TrkNotify.h"

class TrackLoader;
class TrackSaver;

// The store of the library's own tracks: the open tracks by GUID, which are selected and which
// visible, the track loader and saver, and which tasks made or saved which tracks. A finished
// load stores its tracks (saved, visible, and the first selected when nothing is); a finished
// save marks its track saved, unless the track was replaced since the save was queued.
// Additions are announced as TRACKS_ADDED on the notification signal (TrkNotificator), fired
// without the lock on the thread that made them: a load's on the loader's reading thread.
//
// GetInstance is the process-wide set; tests may make their own. The destructor ends the
// loader and the saver, waiting for a save under way, before anything else goes.
class TrackSet
{
public:
    TrackSet();
    virtual ~TrackSet();
    TrackSet(const TrackSet&) = delete;
    TrackSet& operator=(const TrackSet&) = delete;

    static TrackSet& GetInstance();

    int GetTotal() const;
    // The stored track; valid while the track stays in the set. Using it while another thread
    // replaces the track is the caller's risk.
    Pim::Track* GetTrack(int guid);
    // Ascending.
    std::vector<int> GetTrackGuids() const;
    std::set<int> GetUnsavedTrackGuids() const;
    void GetTrackGuidsByLoaderTask(int task, std::vector<int>& guids) const;
    bool GetTrackGuidBySaverTask(int task, int& guid) const;

    // Stores a copy, unsaved, under its GUID (replacing a track stored there) and announces it.
    void AddTrack(const Pim::Track& track, bool visible);
    // The loader's task id, or -1 once the application is closing.
    int AddTrackFromFile(const std::wstring& path, const TrackFormat& format);
    // The saver's task id, or -1 once the application is closing.
    int SaveTrack(const Pim::Track& track, const std::wstring& path, const TrackFormat& format);

    // The smallest selected GUID, or -1. The selection and the visible set hold GUIDs whether
    // or not a track has them; changing them announces nothing.
    int GetFirstSelectedNum() const;
    std::set<int> GetSelection() const;
    void SetSelection(const std::set<int>& selection);
    void SetSelected(int guid, bool selected);
    void SelectAll();
    void DeselectAll();
    std::set<int> GetVisible() const;
    bool IsVisible(int guid) const;
    void SetVisible(int guid, bool visible);

    unsigned GetNumVisiblePt() const;
    unsigned GetTotalPtNum() const;

    bool GetOpeningStatus(int task, TrackConvTask& status) const;
    bool GetSavingStatus(int task, TrackConvTask& status) const;
    const std::vector<TrackFormat>& GetOpenFormats() const;
    const std::vector<TrackFormat>& GetSaveFormats() const;
    TrackConvQueue::ProgressSignal& GetOpenProgressEvent();
    TrackConvQueue::ProgressSignal& GetSaveProgressEvent();
    TrackConvQueue::FinishedSignal& GetOpenFinishedEvent();
    TrackConvQueue::FinishedSignal& GetSaveFinishedEvent();
    bool HasOpenMonitor() const;
    bool HasSaveMonitor() const;
    // A save is queued or under way.
    bool HasIncompletedActions() const;

protected:
    void OnTracksLoaded(int task);
    void OnTrackSaved(int task);

    TrackLoader& GetLoader() { return *m_loader; }
    TrackSaver& GetSaver() { return *m_saver; }

private:
    friend class TrkNotificator;

    // A save task: the track and how often it had been stored when the save was queued.
    struct SaveRecord
    {
        int guid;
        unsigned stored;
    };

    bool HoldUntilSettled(const std::set<int>& settled, int task, TrackConvTask& status) const;
    // Under the lock.
    void Store(Pim::Track&& track);

    boost::signals2::signal<void(const TrkNotify&)> m_notifySignal;
    mutable std::mutex m_mutex;
    std::unique_ptr<TrackLoader> m_loader;
    std::unique_ptr<TrackSaver> m_saver;
    std::map<int, Pim::Track> m_tracks;
    std::map<int, unsigned> m_storeCounts;  // by GUID: how often a track was stored there
    std::set<int> m_selection;
    std::set<int> m_visible;
    std::map<int, SaveRecord> m_saveTasks;
    std::map<int, std::vector<int>> m_loadTasks;
    // Tasks whose finished signal this set has handled.
    std::set<int> m_settledLoads;
    std::set<int> m_settledSaves;
};
