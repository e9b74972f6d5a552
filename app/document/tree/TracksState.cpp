/*
 * Answers queries from the stored fields without changing them.
 */
#include "app/document/tree/TracksState.h"

#include <algorithm>

std::pair<int, int> TracksState::GetCurrentPoint() const
{
    return std::make_pair(currentTrack, currentPoint);
}

int TracksState::GetTrackState(int id) const
{
    // An id without an entry counts as shown.
    auto found = trackStates.find(id);
    return found == trackStates.end() ? SHOWN : found->second;
}

void TracksState::GetActiveTracks(std::vector<int>& out) const
{
    out.assign(active.begin(), active.end());
}

int TracksState::GetCurrentTrack() const
{
    // With no current track set, a sole active track stands in; with none or several active the
    // answer is -1.
    if (currentTrack > 0)
        return currentTrack;
    return active.size() == 1 ? *active.begin() : -1;
}

bool TracksState::IsOnCurrentPath(int id) const
{
    // Binary search works only while the path is kept ascending.
    return std::binary_search(currentPath.begin(), currentPath.end(), id);
}
