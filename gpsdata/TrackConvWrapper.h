#pragma once

#include <mutex>
#include <string>
#include <vector>

#include <boost/signals2/signal.hpp>

#include "gps/SlotGuard.h"
#include "gpsdata/TrackConvTask.h"
#include "gpsdata/TrackFormat.h"

namespace Pim {
class Track;
}
class TrackSet;

// A group of load or save tasks that a caller follows as one action: whether all have ended,
// whether all succeeded, whether any failed, and one finished signal when the last one ends.
// The signal fires once each time the group becomes finished, with the group's lock released:
// on the worker thread when its last task ends, or in AddTask when the added tasks had ended
// already. A task outside the group fires nothing.
class TrackConvWrapper
{
public:
    typedef boost::signals2::signal<void()> FinishedSignal;

    TrackConvWrapper() = default;
    virtual ~TrackConvWrapper() = default;
    TrackConvWrapper(const TrackConvWrapper&) = delete;
    TrackConvWrapper& operator=(const TrackConvWrapper&) = delete;

    void AddTask(int id);
    void AddTasks(const std::vector<int>& ids);
    virtual void MergeWith(const TrackConvWrapper& other);
    virtual void Clear();
    virtual bool IsEmpty() const;
    bool Contains(int id) const;
    std::vector<int> GetTaskIds() const;
    FinishedSignal& GetFinishedEvent() { return m_finishedSignal; }

    // Every task has ended (an empty group has).
    bool IsConversionFinished() const;
    // Every task has ended with DONE (an empty group has).
    bool HasConversionSucceeded() const;
    // Some task has ended with neither DONE nor CANCELLED; tasks still running are passed over.
    bool HasErrors() const;

    // The final state of the task; false while it has not ended.
    virtual bool GetStatus(int id, TrackConvTask& task) const = 0;
    virtual TrackConvTask::Type GetType() const = 0;

protected:
    // The slot on the worker's finished signal.
    void OnTaskFinished(int id);
    void Callback() { m_finishedSignal(); }

    // Follows the finished signal of the loader or saver; a derived destructor ends the
    // connection with Disconnect before the derived part goes.
    template <class Signal>
    void ConnectTo(Signal& finished)
    {
        m_slot.Connect(finished, [this](int id) { OnTaskFinished(id); });
    }
    void Disconnect() { m_slot.Close(); }

private:
    // Under the lock: every task has ended, and the group has not been announced as finished
    // since. Marks it announced.
    bool BecameFinished();
    bool IsFinishedLocked() const;

    mutable std::mutex m_mutex;
    std::vector<int> m_ids;  // in the order added, duplicates allowed
    bool m_announced = false;
    FinishedSignal m_finishedSignal;
    SlotGuard m_slot;
};

// Loads of the track set's loader.
class TrackLoadWrapper : public TrackConvWrapper
{
public:
    // On the process-wide track set.
    TrackLoadWrapper();
    explicit TrackLoadWrapper(TrackSet& trackSet);
    ~TrackLoadWrapper() override;

    // Opens the file through the track set and adds the task; false once the application is
    // closing.
    bool Open(const std::wstring& path, const TrackFormat& format);
    // The GUIDs of the tracks that the group's successful loads produced, in task order.
    void GetOpenedTrackGuids(std::vector<int>& guids) const;

    bool GetStatus(int id, TrackConvTask& task) const override;
    TrackConvTask::Type GetType() const override { return TrackConvTask::LOAD; }

private:
    TrackSet& m_trackSet;
};

// Saves of the track set's saver.
class TrackSaveWrapper : public TrackConvWrapper
{
public:
    // On the process-wide track set.
    TrackSaveWrapper();
    explicit TrackSaveWrapper(TrackSet& trackSet);
    ~TrackSaveWrapper() override;

    // Saves the track through the track set and adds the task; false once the application is
    // closing.
    bool Save(const Pim::Track& track, const std::wstring& path, const TrackFormat& format);

    bool GetStatus(int id, TrackConvTask& task) const override;
    TrackConvTask::Type GetType() const override { return TrackConvTask::SAVE; }

private:
    TrackSet& m_trackSet;
};
