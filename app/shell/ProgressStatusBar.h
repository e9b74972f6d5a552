#pragma once

#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>

#include <QStatusBar>

#include "app/shell/ProgressSmoother.h"

class MonotonicClock;
class QLabel;
class StatusProgressI;
class QProgressBar;
class TrackOpenQueueImpl;

// The main window's status bar: its message pane says "Opening <file>..." while the open queue
// works, and a smooth bar (ProgressSmoother, 0..1000) 150 pixels wide shows the queue's
// overall percent. Other long work (a save) shows the same way while the queue is idle, the
// first source that runs. Driven by the frame tick; texts change only when they differ, so an
// idle bar costs one comparison per tick. The queue and the sources outlive the bar. GUI
// thread only.
class ProgressStatusBar : public QStatusBar
{
    Q_OBJECT

public:
    ProgressStatusBar(TrackOpenQueueImpl& queue, boost::shared_ptr<MonotonicClock> clock,
                      QWidget* parent = nullptr);
    ~ProgressStatusBar() override;

    void OnTick();
    void AddSource(const StatusProgressI& source) { m_sources.push_back(&source); }

    QString GetText() const;
    int GetPosition() const;
    // No file is opening and the bar has cleared after the last one.
    bool IsIdle() const;

private:
    // The queue, or else the first source that runs, shown; false when nothing runs.
    bool ShowRunning();
    void Show(double percent, const std::wstring& text);
    void SetPosition();
    void SetText(const std::wstring& text);

    TrackOpenQueueImpl& m_queue;
    std::vector<const StatusProgressI*> m_sources;
    ProgressSmoother m_smoother;
    QLabel* m_text;
    QProgressBar* m_progress;
    boost::signals2::scoped_connection m_tick;
};
