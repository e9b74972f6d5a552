#pragma once

#include <map>
#include <set>
#include <vector>

#include "app/document/tree/TracksStateI.h"

// The state the tracks-state holder keeps and the views read. The holder writes the fields.
class TracksState : public TracksStateI
{
public:
    std::pair<int, int> GetCurrentPoint() const override;
    int GetTrackState(int id) const override;
    bool IsFlagged(int id) const override { return flagged.count(id) > 0; }
    bool IsActive(int id) const override { return active.count(id) > 0; }
    void GetActiveTracks(std::vector<int>& out) const override;
    int GetActiveCount() const override { return static_cast<int>(active.size()); }
    int GetCurrentTrack() const override;
    bool IsOnCurrentPath(int id) const override;
    int GetHighlightedTrack() const override { return highlightedTrack; }

    // A TrackState by node id.
    std::map<int, int> trackStates;
    std::set<int> active;
    // The current point's index within each file, for coming back to the file.
    std::map<int, int> rememberedPoints;
    // The segment of the current point and all its ancestors, ascending.
    std::vector<int> currentPath;
    std::set<int> flagged;
    int currentTrack = -1;
    int currentPoint = -1;
    int currentFile = -1;
    int highlightedTrack = -1;
};
