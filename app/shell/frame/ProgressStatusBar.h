#pragma once

#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>

#include <QStatusBar>

#include "app/shell/frame/ProgressSmoother.h"

class BackgroundWork;
class MonotonicClock;
class QLabel;
class StatusProgressI;
class QProgressBar;
class TrackOpenQueueImpl;

// The main window's status bar: its message pane says "Opening <file>..." while the open queue
// works, and a smooth bar (ProgressSmoother, 0..1000) 150 pixels wide shows the queue's
// overall percent. Other long work shows the same way while the queue is idle: background
// work that has run for over half a second, else the first source that runs (a save). Once
// background work was cancelled (Esc) the bar drops its run at once. Once the bar has cleared,
// the message pane shows the latest status note (StatusNote.h) not shown yet. Driven by the
// frame tick; texts change only when they differ, so an idle bar costs one comparison per
// tick. A note shown with showMessage (what a save left out) stays until work shows again.
// The queue, the work and the sources outlive the bar. GUI thread only.
class ProgressStatusBar : public QStatusBar
{
    Q_OBJECT

public:
    // Work that runs for a shorter time is not shown.
    static constexpr double WORK_SHOWN_AFTER = 0.5;

    ProgressStatusBar(TrackOpenQueueImpl& queue, boost::shared_ptr<MonotonicClock> clock,
                      QWidget* parent = nullptr, BackgroundWork* work = nullptr);
    ~ProgressStatusBar() override;

    void OnTick();
    void AddSource(const StatusProgressI& source) { m_sources.push_back(&source); }

    QString GetText() const;
    int GetPosition() const;
    // No file is opening, no work runs and the bar has cleared after the last of them.
    bool IsIdle() const;

private:
    // The queue, or else the first source that runs, shown; false when nothing runs.
    bool ShowRunning();
    void Show(double percent, const std::wstring& text);
    void SetPosition();
    void SetText(const std::wstring& text);

    TrackOpenQueueImpl& m_queue;
    std::vector<const StatusProgressI*> m_sources;
    BackgroundWork* m_work;
    ProgressSmoother m_smoother;
    // The work's count of cancelled jobs last heard.
    unsigned m_cancels = 0;
    QLabel* m_text;
    QProgressBar* m_progress;
    // The notes shown so far.
    unsigned m_notes = 0;
    boost::signals2::scoped_connection m_tick;
};
