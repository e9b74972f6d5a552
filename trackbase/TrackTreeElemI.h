#pragma once

#include <vector>

// One element of the track tree: the invisible root (id 0), a file, a folder or a segment.
class TrackTreeElemI
{
public:
    enum Type : int
    {
        FOLDER = 0,
        FILE = 1,
        SEGMENT = 2
    };

    virtual ~TrackTreeElemI() = default;

    virtual int GetId() const = 0;
    // -1 for the root and for an element added without a parent.
    virtual int GetParentId() const = 0;
    // Always 0: the tree has one root.
    virtual int GetRootId() const = 0;
    // Replaces the contents of ids with the child ids in display order.
    virtual void GetChildIds(std::vector<int>& ids) const = 0;
    virtual Type GetType() const = 0;
};
