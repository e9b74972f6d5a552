#pragma once

#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>

#include <QStatusBar>

#include "app/shell/ProgressSmoother.h"

class MonotonicClock;
class QLabel;
class QProgressBar;
class TrackOpenQueueImpl;

// The main window's status bar: its message pane says "Opening <file>..." while the open queue
// works, and a smooth bar (ProgressSmoother, 0..1000) 150 pixels wide shows the queue's
// overall percent. Driven by the frame tick; texts change only when they differ, so an idle bar
// costs one comparison per tick. The queue outlives the bar. GUI thread only.
class ProgressStatusBar : public QStatusBar
{
    Q_OBJECT

public:
    ProgressStatusBar(TrackOpenQueueImpl& queue, boost::shared_ptr<MonotonicClock> clock,
                      QWidget* parent = nullptr);
    ~ProgressStatusBar() override;

    void OnTick();

    QString GetText() const;
    int GetPosition() const;
    // No file is opening and the bar has cleared after the last one.
    bool IsIdle() const;

private:
    void SetPosition();
    void SetText(const std::wstring& text);

    TrackOpenQueueImpl& m_queue;
    ProgressSmoother m_smoother;
    QLabel* m_text;
    QProgressBar* m_progress;
    boost::signals2::scoped_connection m_tick;
};
