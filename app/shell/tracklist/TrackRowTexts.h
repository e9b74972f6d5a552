#pragma once

#include <cstdint>
#include <string>

class TrackTreeHolder;
class TracksStateI;
class TrackDrawAttrsImpl;

// What one row of the track list shows of a node, computed from the document, the tracks
// state and the user's units, locale and time zone. Widget-free. GUI thread only.
struct TrackRowTexts
{
    enum Icon : int
    {
        FILE_ICON = 0,
        FOLDER_ICON = 1,
        LARGE_SEGMENT = 2,
        MEDIUM_SEGMENT = 3,
        SMALL_SEGMENT = 4
    };
    enum Check : int
    {
        UNCHECKED = 0,
        CHECKED = 1,
        GREY_CHECKED = 3
    };

    // The name, " - " when empty (a file without one: its file's name), "*" after a modified
    // file's.
    std::wstring caption;
    std::wstring editText;  // what the in-place editor starts with
    int icon = FILE_ICON;
    std::wstring start;
    std::wstring finish;
    std::wstring duration;
    std::wstring distance;
    std::wstring points;
    bool hasColor = false;  // segments only
    std::uint32_t color = 0xC0C0C0;

    static TrackRowTexts Compute(int id, const TrackTreeHolder& holder,
                                 const TrackDrawAttrsImpl& colors);
    // The check glyph of the node's state in the tracks state.
    static int CheckOf(int id, const TracksStateI& state);
    // A segment's icon by its valid points and the diagonal of their box in metres.
    static int SegmentIcon(int validPoints, double diagonalMetres);
    // A span in seconds as "2h 3m", "9m 5s", " 45s", "1d 6h" or "4d".
    static std::wstring DurationText(double seconds);
};
