#pragma once

#include <vector>

// What one change of the track tree did, as the event bus hands it to subscribers of
// GEvent::TREE_CHANGED.
// Read after publishing: removed ids ascending, changed ids ascending with their ancestors and
// without any removed id, added ids in the order they were made.
class TrackTreeChangesI
{
public:
    virtual ~TrackTreeChangesI() = default;

    // Each fills out with a copy, replacing what it held.
    virtual void GetAddedIds(std::vector<int>& out) const = 0;
    virtual void GetRemovedIds(std::vector<int>& out) const = 0;
    virtual void GetChangedIds(std::vector<int>& out) const = 0;
    // True when the change is about one node (only a file's addition names one).
    virtual bool HasFocusId() const = 0;
    // -1 when none was set.
    virtual int GetFocusId() const = 0;
};
