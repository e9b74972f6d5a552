#pragma once

// When the next frame tick is due, from how long this one took and what holds the window:
// - visible: 20 ms minus the time since the previous tick ended, at least 0 (the first tick
//   waits the full 20 ms);
// - minimised: twice this tick's duration, 1..100 ms;
// - inside a modal dialog or a menu: every 60 ms, or the duration of a longer tick (at most
//   4000 ms), which then stays the period until the modal loop ends.
// Times are seconds of one monotonic clock.
class TickPacing
{
public:
    enum Mode
    {
        VISIBLE,
        MINIMISED,
        MODAL_LOOP
    };

    static constexpr int kFrameMs = 20;
    static constexpr int kModalMs = 60;
    static constexpr int kMaxModalMs = 4000;

    // The milliseconds to wait after a tick that ran from start to end.
    int NextDelayMs(double start, double end, Mode mode);

private:
    bool m_haveEnd = false;
    double m_previousEnd = 0;
    int m_modalPeriodMs = kModalMs;
};
