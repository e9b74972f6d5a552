/*
 * Runs the frame tick from a single-shot timer that is armed again after each tick, with a delay
 * chosen from the tick's duration and the window's state. A filter on the application watches for
 * floods of events that could starve the timer, and runs the tick itself when one is overdue.
 */
#include "app/shell/startup/FrameTickDriver.h"

#include <QCoreApplication>
#include <QEvent>

#include "app/document/bus/FlagGuard.h"
#include "app/document/bus/FrameTick.h"
#include "baseui/HandlerGuard.h"
#include "core/MonotonicClock.h"

namespace {

// Events that come from outside in floods: input and queued calls.
bool IsFloodEvent(QEvent::Type type)
{
    switch (type) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::HoverMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::TabletMove:
        case QEvent::TouchUpdate:
        case QEvent::MetaCall:
            return true;
        default:
            return false;
    }
}

}  // namespace

FrameTickDriver::FrameTickDriver(boost::shared_ptr<MonotonicClock> clock, Hooks hooks,
                                 QObject* parent)
    : QObject(parent), m_clock(std::move(clock)), m_hooks(std::move(hooks))
{
    m_lastTickEnd = m_lastRepaint = m_clock->Now();
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &FrameTickDriver::RunTick);
}

FrameTickDriver::~FrameTickDriver()
{
    Stop();
}

void FrameTickDriver::Start()
{
    if (m_started)
        return;
    m_started = true;
    QCoreApplication::instance()->installEventFilter(this);
    // A delay of 0 leaves the first tick to the event loop, so none runs inside Start.
    m_timer.start(0);
}

void FrameTickDriver::Stop()
{
    if (!m_started)
        return;
    m_started = false;
    m_timer.stop();
    // The application object may already be gone when the destructor calls this.
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

TickPacing::Mode FrameTickDriver::CurrentMode() const
{
    // A modal loop takes precedence over a minimised window, and a hook that is not set counts as
    // false.
    if (m_hooks.isModalLoop && m_hooks.isModalLoop())
        return TickPacing::MODAL_LOOP;
    if (m_hooks.isMinimised && m_hooks.isMinimised())
        return TickPacing::MINIMISED;
    return TickPacing::VISIBLE;
}

void FrameTickDriver::RunTick()
{
    // A handler that runs a nested event loop can lead back here; such a call is only counted.
    if (m_inTick) {
        ++m_skipped;
        return;
    }
    // A forced tick arrives with the timer still pending, which would otherwise fire during a
    // nested loop.
    m_timer.stop();
    const double start = m_clock->Now();
    {
        FlagGuard guard(m_inTick);
        HandlerGuard::Run([this] {
            // Repainting comes before the tick's handlers, and its time is noted only if something
            // was painted.
            if (m_hooks.repaintIfDirty && m_hooks.repaintIfDirty())
                m_lastRepaint = m_clock->Now();
            FireFrameTick();
        });
    }
    const double end = m_clock->Now();
    m_lastTickEnd = end;
    m_lastDelayMs = m_pacing.NextDelayMs(start, end, CurrentMode());
    // A handler may have called Stop during the tick, and the timer must then stay off.
    if (m_started)
        m_timer.start(m_lastDelayMs);
}

bool FrameTickDriver::eventFilter(QObject* watched, QEvent* event)
{
    // The wait counts from the end of the last tick, so a long tick does not itself make the next
    // one overdue. The event still goes on to its receiver afterwards.
    if (!m_inTick && IsFloodEvent(event->type()) &&
        m_clock->Now() - m_lastTickEnd > kForcedTickSeconds)
        RunTick();
    return QObject::eventFilter(watched, event);
}
