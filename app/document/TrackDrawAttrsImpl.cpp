/*
 * Keeps a colour for each track id and announces the ones set by the user.
 */
#include "app/document/TrackDrawAttrsImpl.h"

#include "app/document/GEventManagerImpl.h"
#include "app/document/TrackColors.h"

void TrackDrawAttrsImpl::SetTrackColor(int id, std::uint32_t color)
{
    m_colors[id] = color;
    // Raised after the colour is stored, so a listener that asks for it gets the new one; an
    // unchanged colour raises it too.
    GEventManagerImpl::Instance().Notify(GEvent::ATTRS_CHANGED);
}

std::uint32_t TrackDrawAttrsImpl::GetTrackColor(int id) const
{
    auto found = m_colors.find(id);
    return found == m_colors.end() ? TrackColors::NEUTRAL : found->second;
}

void TrackDrawAttrsImpl::Rebuild()
{
    ++m_rebuilds;
}
