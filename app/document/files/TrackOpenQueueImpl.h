#pragma once

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>

#include "app/document/files/OpenProgressWeights.h"
#include "app/document/files/OpenQueueUiI.h"
#include "app/document/files/TrackOpenTask.h"
#include "trackio/LoadManager.h"
#include "trackio/TrackFileType.h"

// Opens queued track files one at a time, in order, each on a worker thread, driven by the
// frame tick: every tick looks at the running task and takes the next step. A file that cannot
// open is reported through the window's dialog, where the user skips it, skips all, retries or
// cancels the queue; for a file cut off, the same dialog offers to open the points before the
// cut. Everything but the task's worker runs on the GUI thread.
//
// Dialogs run inside a tick; the tick does not nest, and the in-finish flag and state 1 keep a
// nested poll from starting a file. Destroying the queue cancels the load and joins its worker.
class TrackOpenQueueImpl
{
public:
    enum State
    {
        IDLE = 0,
        BUSY = 1,
        CANCELLING = 2
    };

    typedef boost::signals2::signal<void(const TrackOpenTask&, TrackFileType)> OpenFinishedSignal;
    typedef boost::signals2::signal<void(const std::wstring&)> FileDroppedSignal;

    // The window is not owned and outlives the queue. Without a load manager the queue makes
    // its own with every format.
    explicit TrackOpenQueueImpl(OpenQueueUiI& ui, std::unique_ptr<LoadManager> loads = nullptr);
    ~TrackOpenQueueImpl();
    TrackOpenQueueImpl(const TrackOpenQueueImpl&) = delete;
    TrackOpenQueueImpl& operator=(const TrackOpenQueueImpl&) = delete;

    // Queues the file with format detection.
    void OpenFile(const std::wstring& path);
    // Queues the files in order with the given type (0 detects each format).
    void OpenFiles(const std::vector<std::wstring>& paths, TrackFileType type);

    // The file now opening; empty when nothing is queued.
    std::wstring GetCurrentFileName() const;
    State GetState() const { return m_state; }
    int GetQueueSize() const { return static_cast<int>(m_queue.size()); }
    double GetPercent() const { return m_weights.GetPercent(); }

    // Raised for every file loaded, with its task and type.
    OpenFinishedSignal& OnOpenFinished() { return m_openFinished; }
    // While hold says so, a loaded file waits before it is handed on (work elsewhere reads the
    // document, which nothing may change meanwhile).
    void SetHold(std::function<bool()> hold) { m_hold = std::move(hold); }
    // Raised with the path of every file that leaves the queue unopened.
    FileDroppedSignal& OnFileDropped() { return m_fileDropped; }

    // One step of the state machine; connected to the frame tick.
    void Poll();

    // Weight of a file in the overall percent: its size in kilobytes plus 500.
    static double FileWeight(const std::wstring& path);

private:
    struct Entry
    {
        std::wstring path;
        TrackFileType type;
        double weight;
    };

    bool StartNext();
    // Verifies the head entry and starts its load; the load status, and why, when it cannot.
    int TryStart(std::wstring& reason);
    void StartTask();
    bool WaitsForTheWindow();
    void OfferPointsBeforeCut();
    int AskOpenBeforeCut(const TrackOpenTask& task);
    bool HandleError(int status, const std::wstring& error);
    int Ask(int status, const std::wstring& path, const std::wstring& error);
    void Cancel();
    // Hands the head entry on: loaded, with its task, or dropped.
    void Finish(bool success, const TrackOpenTask& task = TrackOpenTask());
    void RecomputeWeights();

    OpenFinishedSignal m_openFinished;
    std::function<bool()> m_hold;
    FileDroppedSignal m_fileDropped;
    std::list<Entry> m_queue;
    OpenProgressWeights m_weights;
    State m_state = IDLE;
    std::unique_ptr<LoadManager> m_loads;
    bool m_skipAll = false;
    bool m_titleBlinked = false;
    bool m_inFinish = false;
    TrackOpenTask m_task;
    OpenQueueUiI& m_ui;
    boost::signals2::scoped_connection m_tick;
};
