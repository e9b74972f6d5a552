#pragma once

#include <vector>

#include <QObject>
#include <QPointer>
#include <QTimer>

#include "baseui/TabPaintManager.h"

class DockingPane;
class QMainWindow;

// A group of panes that share one place of the frame as tabs, and their blinking: while any
// of its panes blinks, one 500 ms timer runs and counts its ticks; each tick recolours the
// tabs (TabPaintManager) in the frame's tab bar that shows them. The timer stops, and the
// count goes back to 0, when the last pane stops blinking. Qt's tab groups cannot collapse:
// Collapse does nothing and IsCollapsed is false.
//
// The docking pane manager makes and owns the containers and moves panes between them when
// it docks, floats or attaches them. GUI thread only.
class DockingPaneTabbedContainer : public QObject
{
    Q_OBJECT

public:
    static const int kBlinkPeriodMs = 500;
    // The period of blink timers started from now on; tests slow it down so that only their
    // own OnBlinkTick calls count.
    static void SetBlinkPeriod(int ms);

    DockingPaneTabbedContainer(QMainWindow* frame, QObject* owner);
    ~DockingPaneTabbedContainer() override;

    void AddPane(DockingPane* pane);
    void RemovePane(DockingPane* pane);
    const std::vector<QPointer<DockingPane>>& GetPanes() const { return m_panes; }

    void Collapse(bool) {}
    bool IsCollapsed() const { return false; }
    // True when any of its panes blinks.
    bool IsBlinking() const;
    bool IsBlinkTimerRunning() const { return m_timer.isActive(); }
    int GetBlinkCount() const { return m_blinkCount; }

    // Starts or stops the timer as the panes' flags say.
    void OnPaneBlink();
    // One tick of the blink timer (tests call it in place of the timer).
    void OnBlinkTick();
    // Sets the tab text colours of its panes for the current count.
    void UpdateTabColors();

    void SetColorSet(const TabPaintManager::ColorSet& colors) { m_colors = colors; }

private:
    QMainWindow* m_frame;
    std::vector<QPointer<DockingPane>> m_panes;
    QTimer m_timer;
    int m_blinkCount = 0;
    TabPaintManager::ColorSet m_colors;
};
