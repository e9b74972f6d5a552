#pragma once

#include <boost/shared_ptr.hpp>

class TrackI;

// A track object's place in the tree: its members (for a file or folder), its root file and
// the global index of its first point within that file.
class TrackTreeMemberI
{
public:
    virtual ~TrackTreeMemberI() = default;

    // Appends a member; it stays owned by the caller (the tree holder), who keeps it alive
    // until ClearMembers. A segment ignores it.
    virtual void AddMember(const boost::shared_ptr<TrackI>& member) = 0;
    // The index of global point index within the segment leafId, found by descending to the
    // member that holds it; -1 when that leaf does not hold it (a segment always gives -1).
    virtual int GetLocalIndex(int index, int leafId) const = 0;
    // The segment that holds the global point index; a segment gives its own id.
    virtual int GetLeafId(int index) const = 0;
    virtual int GetStartIndex() const = 0;
    virtual int GetRootId() const = 0;
    // A composite also gives each member its start, in order.
    virtual void SetStartIndex(int start) = 0;
    virtual void ClearMembers() = 0;
};
