/*
 * Advances the hover mode. OnMove starts the wait, and Allow, called before a frame, takes the
 * next step and says whether that frame may pick. NeedsUpdate only looks, so asking it changes
 * nothing.
 */
#include "app/mapview/mouse/HoverTiming.h"

#include "app/mapview/mouse/HoverRecord.h"
#include "core/MonotonicClock.h"

HoverTiming::HoverTiming(boost::shared_ptr<const MonotonicClock> clock, HoverRecord& hover)
    : m_clock(std::move(clock)), m_hover(hover), m_lastMove(m_clock->Now())
{}

void HoverTiming::OnMove()
{
    m_lastMove = m_clock->Now();
    m_hover.mode = HoverRecord::MOVING;
}

bool HoverTiming::Rested() const
{
    return m_clock->Now() - m_lastMove > REST_SECONDS;
}

bool HoverTiming::Allow(bool ownsPopup, bool& refreshCursor)
{
    // Tested before ownsPopup: an open menu is itself a popup, and the branch below would clear
    // the hover it was opened for.
    if (m_menuOpen) {
        m_hover.mode = HoverRecord::IDLE;
        return true;
    }
    if (!ownsPopup) {
        m_hover.mode = HoverRecord::IDLE;
        m_hover.Clear();
        return false;
    }
    switch (m_hover.mode) {
        case HoverRecord::MOVING:
            m_hover.Clear();
            if (Rested()) {
                m_hover.mode = HoverRecord::RESTED;
                refreshCursor = true;
            }
            return true;
        case HoverRecord::RESTED:
            // Judges what the frame before this one found, which is why RESTED has to last until
            // the next call.
            if (m_hover.state == HoverRecord::PLAIN_TRACK) {
                m_hover.mode = HoverRecord::HOLDING_LABEL;
                return false;
            }
            m_hover.mode = HoverRecord::IDLE;
            return true;
        case HoverRecord::HOLDING_LABEL:
            return true;
        default:  // idle
            return false;
    }
}

bool HoverTiming::NeedsUpdate(bool cursorOver) const
{
    if (m_menuOpen || !cursorOver)
        return false;
    return (m_hover.mode == HoverRecord::MOVING && Rested()) || m_hover.mode == HoverRecord::RESTED;
}
