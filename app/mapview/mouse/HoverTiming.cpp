#include "app/mapview/mouse/HoverTiming.h"

#include "app/mapview/mouse/HoverRecord.h"
#include "core/MonotonicClock.h"

HoverTiming::HoverTiming(boost::shared_ptr<const MonotonicClock> clock, HoverRecord& hover)
    : m_clock(std::move(clock)), m_hover(hover), m_lastMove(m_clock->Now())
{}

void HoverTiming::OnMove()
{
    m_lastMove = m_clock->Now();
    m_hover.mode = 1;
}

bool HoverTiming::Rested() const
{
    return m_clock->Now() - m_lastMove > REST_SECONDS;
}

bool HoverTiming::Allow(bool ownsPopup, bool& refreshCursor)
{
    if (m_menuOpen) {
        m_hover.mode = 0;
        return true;
    }
    if (!ownsPopup) {
        m_hover.mode = 0;
        m_hover.Clear();
        return false;
    }
    switch (m_hover.mode) {
        case 1:
            m_hover.Clear();
            if (Rested()) {
                m_hover.mode = 2;
                refreshCursor = true;
            }
            return true;
        case 2:
            if (m_hover.state == HoverRecord::PLAIN_TRACK) {
                m_hover.mode = 3;
                return false;
            }
            m_hover.mode = 0;
            return true;
        case 3:
            return true;
        default:
            return false;
    }
}

bool HoverTiming::NeedsUpdate(bool cursorOver) const
{
    if (m_menuOpen || !cursorOver)
        return false;
    return (m_hover.mode == 1 && Rested()) || m_hover.mode == 2;
}
