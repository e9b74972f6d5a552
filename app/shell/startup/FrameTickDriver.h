#pragma once

#include <functional>

#include <boost/shared_ptr.hpp>

#include <QObject>
#include <QTimer>

#include "app/shell/startup/TickPacing.h"

class MonotonicClock;

// The program's heartbeat: one single-shot QTimer, re-armed after every tick by TickPacing,
// runs the frame tick (the map's repaint when it is dirty, then FireFrameTick). While a modal
// dialog or menu is open the same timer keeps ticking at the modal pace. An application event
// filter runs a tick at once when none ran for 1.1 s, so a flood of input cannot hold back a
// repaint of the map. A tick that comes due inside a running tick (a slot opened a modal
// dialog) is skipped. GUI thread only.
class FrameTickDriver : public QObject
{
    Q_OBJECT

public:
    // How the driver sees the window; each may be left empty (visible, no modal loop, nothing
    // to repaint).
    struct Hooks
    {
        std::function<bool()> isMinimised;
        std::function<bool()> isModalLoop;
        // Repaints the map when it is dirty; true when it did.
        std::function<bool()> repaintIfDirty;
    };

    static constexpr double kForcedTickSeconds = 1.1;

    FrameTickDriver(boost::shared_ptr<MonotonicClock> clock, Hooks hooks,
                    QObject* parent = nullptr);
    ~FrameTickDriver() override;

    // Installs the event filter and arms the first tick; Stop undoes both.
    void Start();
    void Stop();

    // One tick now (nothing when a tick is running).
    void RunTick();

    // The window's state as the hooks see it (the modal loop first).
    TickPacing::Mode CurrentMode() const;
    // The wait armed after the last tick; -1 before the first.
    int GetLastDelayMs() const { return m_lastDelayMs; }
    bool IsArmed() const { return m_timer.isActive(); }
    // Clock seconds at the end of the last repaint of the map; the driver's creation before.
    double GetLastRepaint() const { return m_lastRepaint; }
    int GetSkippedTicks() const { return m_skipped; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    boost::shared_ptr<MonotonicClock> m_clock;
    Hooks m_hooks;
    TickPacing m_pacing;
    QTimer m_timer;
    bool m_inTick = false;
    bool m_started = false;
    double m_lastTickEnd;
    double m_lastRepaint;
    int m_lastDelayMs = -1;
    int m_skipped = 0;
};
