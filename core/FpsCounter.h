#pragma once

#include "core/MonotonicClock.h"

// Counts redraws per second and times the last frame. Belongs to the drawing thread: no lock.
// Millisecond ticks wrap at 2^32; differences are taken in unsigned arithmetic.
class FpsCounter
{
public:
    explicit FpsCounter(boost::shared_ptr<const MonotonicClock> clock = MonotonicClock::System());

    // Counts one redraw; once more than 1000 ms have passed since the last update, the rate
    // becomes frames x 1000 / elapsed milliseconds and the count starts again.
    void OnRedraw();
    float GetFps() const { return m_rate; }
    // Milliseconds between the last two redraws.
    unsigned long GetLastRedrawTime() const { return m_lastRedrawTime; }

private:
    unsigned Tick() const;

    boost::shared_ptr<const MonotonicClock> m_clock;
    unsigned m_frames = 0;
    unsigned m_lastUpdate = 0;
    unsigned m_previousRedraw = 0;
    unsigned long m_lastRedrawTime = 0;
    float m_rate = 0;
};
