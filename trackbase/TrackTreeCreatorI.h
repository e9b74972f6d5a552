#pragma once

#include "trackbase/TrackInfo.h"

// Builds the tree; handed to the track loaders. Ids come from one counter of the tree (1, 2,
// 3, ... in order of creation), never reused.
class TrackTreeCreatorI
{
public:
    virtual ~TrackTreeCreatorI() = default;

    // A file element appended under the root; returns its id.
    virtual int AddFile(const TrackInfo::WholeFile& info) = 0;
    // A folder under parentId, placed before the child beforeId or, when beforeId is not above 0
    // or no child of the parent, appended. A negative parentId makes an element outside the
    // child lists. Returns the id, or -1 (nothing added) when parentId names no element.
    virtual int AddFolder(const TrackInfo::Folder& info, int parentId, int beforeId) = 0;
    // The same for a segment.
    virtual int AddSegment(const TrackInfo::Segment& info, int parentId, int beforeId) = 0;
};
