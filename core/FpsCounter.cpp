/*
 * Derives the redraw rate from the frames counted in a window of just over a second, and the frame
 * time from neighbouring redraws, both in whole milliseconds of the given clock.
 */
#include "core/FpsCounter.h"

#include <cmath>

FpsCounter::FpsCounter(boost::shared_ptr<const MonotonicClock> clock) : m_clock(std::move(clock))
{
    // Measured from construction, so the first rate covers only the counter's own life.
    m_lastUpdate = m_previousRedraw = Tick();
}

unsigned FpsCounter::Tick() const
{
    return static_cast<unsigned>(std::llround(m_clock->Now() * 1000));
}

void FpsCounter::OnRedraw()
{
    ++m_frames;
    const unsigned now = Tick();
    m_lastRedrawTime = now - m_previousRedraw;
    m_previousRedraw = now;
    const unsigned elapsed = now - m_lastUpdate;
    if (elapsed > 1000) {
        // 30 redraws in 1200 ms give 25.
        m_rate = static_cast<float>(m_frames) * 1000.0f / static_cast<float>(elapsed);
        m_lastUpdate = now;
        m_frames = 0;
    }
}
