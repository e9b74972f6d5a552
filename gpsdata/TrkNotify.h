#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// A change of the track set, as its notification signal carries it: what happened, who raised
// it (so that a notificator does not hear itself) and the GUIDs of the tracks concerned.
struct TrkNotify
{
    // The library raises TRACKS_ADDED; other values are the callers' own and pass unchanged.
    enum EventID : int32_t
    {
        TRACKS_ADDED = 4
    };

    TrkNotify() = default;
    TrkNotify(EventID id, const void* from, std::vector<int> tracks)
        : event(id), sender(from), guids(std::move(tracks))
    {}

    EventID event = EventID(0);
    const void* sender = nullptr;  // a TrkNotificator or the track set
    std::vector<int> guids;
};
