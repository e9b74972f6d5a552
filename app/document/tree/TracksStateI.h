#pragma once

#include <utility>
#include <vector>

// What the user has picked in the open document, as the views read it. GUI thread only.
class TracksStateI
{
public:
    enum TrackState
    {
        HIDDEN = 0,  // every segment at or below the node is hidden
        MIXED = 1,   // some are hidden and some not, or the node has no segment below it
        SHOWN = 2    // none is hidden; also every node the state does not know
    };

    // (current track id, current point index within it); -1 for none.
    virtual std::pair<int, int> GetCurrentPoint() const = 0;
    virtual int GetTrackState(int id) const = 0;
    // Flagged by the track list (the rows it shows expanded).
    virtual bool IsFlagged(int id) const = 0;
    virtual bool IsActive(int id) const = 0;
    // Replaces out with the active ids, ascending.
    virtual void GetActiveTracks(std::vector<int>& out) const = 0;
    virtual int GetActiveCount() const = 0;
    // The current track; else the one active track when there is exactly one; else -1.
    virtual int GetCurrentTrack() const = 0;
    // The segment of the current point, or one of its ancestors.
    virtual bool IsOnCurrentPath(int id) const = 0;
    // The track the map view highlights under the mouse; -1 for none.
    virtual int GetHighlightedTrack() const = 0;

protected:
    ~TracksStateI() = default;
};
