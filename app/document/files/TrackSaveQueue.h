#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <boost/function.hpp>
#include <boost/signals2/connection.hpp>

#include "app/document/bus/StatusProgressI.h"

class TrackSaverI;
class TrackTreeHolder;

// Saves track files one at a time, in order, each on a worker thread, driven by the frame
// tick, so that the window keeps painting while a large file is written.
//
// Life of a save: queued (Save takes a copy of the file's tree and points at once, since the
// document may change while the worker writes, and holds what the points keep beyond their
// values) -> writing (a worker thread) -> done (the next
// tick after the worker ended joins it and calls the save's callback with the saver's status
// and error text). A failed save drops the saves queued behind it, whose callbacks are told
// so. Destroying the queue cancels nothing that is writing: it waits for that save, which
// cannot be stopped halfway without losing it, and drops the queued ones untold.
//
// Everything but the worker runs on the GUI thread; the worker reads only its copy.
class TrackSaveQueue : public StatusProgressI
{
public:
    enum Outcome
    {
        SAVED,
        FAILED,
        DROPPED  // an earlier save failed, so this one never started
    };
    struct Result
    {
        Outcome outcome = DROPPED;
        std::wstring error;        // the saver's text
        unsigned changes = 0;      // the change count the file had when the copy was taken
        size_t pointsLeftOut = 0;  // filtered points the file was written without
    };
    typedef boost::function<void(const Result&)> Done;

    // The saver is not owned and outlives the queue; so does the holder.
    TrackSaveQueue(TrackSaverI& saver, TrackTreeHolder& holder);
    ~TrackSaveQueue() override;
    TrackSaveQueue(const TrackSaveQueue&) = delete;
    TrackSaveQueue& operator=(const TrackSaveQueue&) = delete;

    // Queues a save of the file, as it is now, to the path; false, nothing queued, when the id
    // is no open file.
    bool Save(int fileId, const std::wstring& path, Done done);
    // A save queued or writing.
    bool IsBusy() const { return !m_saves.empty(); }
    // Runs then once no save is queued or writing: at once when none is, else after the
    // callbacks of the last save.
    void AfterSaves(boost::function<void()> then);

    bool IsRunning() const override { return IsBusy(); }
    double GetPercent() const override;
    // "Saving " and the name of the file being written, then "...".
    std::wstring GetStatusText() const override;

    // One step: hands on a finished save and starts the next; connected to the frame tick.
    void Poll();

private:
    struct Job;

    void Start(Job& job);
    void Complete();

    TrackSaverI& m_saver;
    TrackTreeHolder& m_holder;
    std::deque<std::unique_ptr<Job>> m_saves;
    std::vector<boost::function<void()>> m_afterSaves;
    bool m_inPoll = false;
    boost::signals2::scoped_connection m_tick;
};
