#pragma once

#include <boost/shared_ptr.hpp>

class MonotonicClock;
struct HoverRecord;

// When the map may look for what lies under the mouse. Hovering waits until the mouse has
// rested: while it moves (MOVING) nothing is hovered; once it has rested more than 400 ms
// the next frame collects over every track (RESTED), after which a plain track's label is held
// (HOLDING_LABEL) until the mouse moves 10 pixels or leaves, and anything else rests (IDLE)
// until the next move. The mode lives in the view's hover record. GUI thread only.
class HoverTiming
{
public:
    static constexpr double REST_SECONDS = 0.4;

    HoverTiming(boost::shared_ptr<const MonotonicClock> clock, HoverRecord& hover);

    // The mouse moved (or the map under it): hovering waits for a new rest.
    void OnMove();
    // Before a frame: whether it may pick. ownsPopup is false while a modal dialog or another
    // popup is up. Sets refreshCursor when the rest has just begun.
    bool Allow(bool ownsPopup, bool& refreshCursor);
    // A frame is due for the hover: the rest has come, or the resting frame is still to run.
    bool NeedsUpdate(bool cursorOver) const;
    void SetMenuOpen(bool open) { m_menuOpen = open; }
    bool IsMenuOpen() const { return m_menuOpen; }

private:
    bool Rested() const;

    boost::shared_ptr<const MonotonicClock> m_clock;
    HoverRecord& m_hover;
    double m_lastMove = 0;
    bool m_menuOpen = false;
};
