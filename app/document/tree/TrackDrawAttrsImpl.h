#pragma once

#include <cstdint>
#include <map>
#include <vector>

class TrackTreeReaderI;
class TracksStateI;

// One track of the render list: drawn, in tree order, with how it is selected.
struct RenderListEntry
{
    int trackId = 0;
    // 1 the track itself is active, 2 a folder or file above it is, 0 neither.
    int selection = 0;
    bool drawn = true;
    // The ids of the nodes above the track, outermost first.
    std::vector<int> ancestors;
    // Position in the depth-first walk, from 0.
    int sequence = 0;
};

// How one track is drawn. Colours are 0x00BBGGRR.
struct TrackDrawRecord
{
    enum Style
    {
        PLAIN = 0,
        SELECTED = 1,
        ARROWS = 2,       // selected, with direction arrows
        HIGHLIGHTED = 3,  // the unselected track under the mouse
    };

    int trackId = -1;
    int style = PLAIN;
    int lineWidth = 1;
    std::uint32_t lineColor = 0xC0C0C0;
    int outlineWidth = 1;
    std::uint32_t outlineColor = 0xC0C0C0;
    // The position in the map view's palette list that "ColorBy" names. The map view resolves
    // it; a position past the list's end draws with the tracks' own colours.
    int palette = 0;
};

// The drawing attributes of the tracks, held by the tracks state: the colour of each node and
// the drawing records, rebuilt from the tree, the tracks state and the view settings on events
// 0-5 and 11 and whenever the highlighted track changes. Drawing only reads the records.
// Colours of removed nodes are kept. GUI thread only.
class TrackDrawAttrsImpl
{
public:
    // Outline colours of selected tracks over the map and over the plain background.
    static constexpr std::uint32_t SELECTED_OUTLINE_MAP = 0x141414;
    static constexpr std::uint32_t SELECTED_OUTLINE_PLAIN = 0x303030;

    TrackDrawAttrsImpl() = default;
    TrackDrawAttrsImpl(const TrackDrawAttrsImpl&) = delete;
    TrackDrawAttrsImpl& operator=(const TrackDrawAttrsImpl&) = delete;

    // A colour the user chose: stored, and ATTRS_CHANGED raised on the program's bus.
    void SetTrackColor(int id, std::uint32_t color);
    // The stored colour; 0xC0C0C0 for a node without one.
    std::uint32_t GetTrackColor(int id) const;
    bool HasTrackColor(int id) const { return m_colors.count(id) > 0; }
    // Stores a colour without an event (the tracks state colouring new nodes).
    void StoreTrackColor(int id, std::uint32_t color) { m_colors[id] = color; }

    // Rebuilds the render list from the program's tree and the records from it, the state and
    // the program's view settings.
    void Rebuild(const TracksStateI& state);
    // The same over a given tree and options (tests, benchmarks).
    struct Options
    {
        bool showMap = true;
        bool showArrows = true;
        int colorBy = 0;
    };
    void Rebuild(const TrackTreeReaderI& tree, const TracksStateI& state, const Options& options);
    // How many rebuilds ran.
    int GetRebuildCount() const { return m_rebuilds; }

    // A copy of the track's record; the default record for an id without one.
    TrackDrawRecord GetDrawRecord(int trackId) const;
    // The records in drawing order: unselected tracks, then selected ones, each in tree order;
    // the highlighted track last.
    const std::vector<TrackDrawRecord>& GetDrawRecords() const { return m_records; }
    const std::vector<RenderListEntry>& GetRenderList() const { return m_renderList; }

private:
    void BuildRenderList(const TrackTreeReaderI& tree, const TracksStateI& state);
    void BuildRecords(const TracksStateI& state, const Options& options);

    std::vector<TrackDrawRecord> m_records;
    std::vector<RenderListEntry> m_renderList;
    std::map<int, std::uint32_t> m_colors;
    int m_rebuilds = 0;
};

// The companion colour of a track colour (both 0x00BBGGRR): the outline of unselected tracks,
// a shifted hue with the luma and chroma moved away from the colour's own.
std::uint32_t CompanionColor(std::uint32_t color);
