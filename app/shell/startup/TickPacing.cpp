/*
 * Turns the start and end of each frame tick into the wait before the next, remembering the last
 * end and the modal period between calls.
 */
#include "app/shell/startup/TickPacing.h"

#include <algorithm>
#include <cmath>

namespace {

int Ms(double seconds)
{
    return static_cast<int>(std::lround(seconds * 1000));
}

}  // namespace

int TickPacing::NextDelayMs(double start, double end, Mode mode)
{
    // Measured from end to end, so it includes the wait: ends at 1.000 and 1.012 give 12, and a
    // visible window waits 8 ms.
    const int interval = m_haveEnd ? Ms(end - m_previousEnd) : 0;
    const int duration = Ms(end - start);
    m_haveEnd = true;
    m_previousEnd = end;
    if (mode != MODAL_LOOP)
        m_modalPeriodMs = kModalMs;
    switch (mode) {
        case MINIMISED:
            return std::clamp(2 * duration, 1, 100);
        case MODAL_LOOP:
            // A tick of 60 ms or less leaves an earlier, longer period in force.
            if (duration > kModalMs)
                m_modalPeriodMs = std::min(duration, kMaxModalMs);
            return m_modalPeriodMs;
        default:
            return std::max(kFrameMs - interval, 0);
    }
}
