#pragma once

#include <string>

#include <boost/shared_ptr.hpp>

class MonotonicClock;

// The status bar's smooth percent of the open queue: it jumps up with real progress, creeps on
// while the loader reports nothing new (by 0.5 every half second, above 80 by a sixtieth of
// the rest, so it never reaches 100 by itself), follows a falling input, and after the queue
// empties shows "Processing..." at 100 for just over 600 ms before it clears. New work while
// finishing starts a fresh run from 0.
class ProgressSmoother
{
public:
    enum Phase
    {
        IDLE = 0,
        RUNNING = 1,
        FINISHING = 2
    };

    explicit ProgressSmoother(boost::shared_ptr<MonotonicClock> clock);

    // Takes the queue's overall percent; true when the shown value changed.
    bool Update(double percent);
    // No file is opening; true when the display changed.
    bool Finish();
    // Drops the run at once, without the finishing "Processing...": the work was cancelled.
    void Drop() { Reset(); }

    double GetShown() const { return m_shown; }
    const std::wstring& GetText() const { return m_text; }
    void SetText(const std::wstring& text) { m_text = text; }
    Phase GetPhase() const { return m_phase; }

private:
    double NowMs() const;
    void Reset();

    boost::shared_ptr<MonotonicClock> m_clock;
    double m_lastInput = 0;
    double m_shown = 0;
    std::wstring m_text;
    Phase m_phase = IDLE;
    double m_startMs = 0;
    double m_lastChangeMs = 0;
};
