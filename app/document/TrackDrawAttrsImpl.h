#pragma once

#include <cstdint>
#include <map>

// The drawing attributes of the tracks, held by the tracks state. For now the colour of each
// node (0x00BBGGRR); the drawing records that the map view builds from it come with the map.
// Colours of removed nodes are kept. GUI thread only.
class TrackDrawAttrsImpl
{
public:
    TrackDrawAttrsImpl() = default;
    TrackDrawAttrsImpl(const TrackDrawAttrsImpl&) = delete;
    TrackDrawAttrsImpl& operator=(const TrackDrawAttrsImpl&) = delete;

    // A colour the user chose: stored, and event 3 raised on the program's bus.
    void SetTrackColor(int id, std::uint32_t color);
    // The stored colour; 0xC0C0C0 for a node without one.
    std::uint32_t GetTrackColor(int id) const;
    bool HasTrackColor(int id) const { return m_colors.count(id) > 0; }
    // Stores a colour without an event (the tracks state colouring new nodes).
    void StoreTrackColor(int id, std::uint32_t color) { m_colors[id] = color; }

    // Rebuilds the drawing records from the tree and the tracks state.
    void Rebuild();
    // How many rebuilds ran.
    int GetRebuildCount() const { return m_rebuilds; }

private:
    std::map<int, std::uint32_t> m_colors;
    int m_rebuilds = 0;
};
