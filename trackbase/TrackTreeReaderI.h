#pragma once

#include <vector>

#include "trackbase/TrackInfo.h"
#include "trackbase/TrackTreeElemI.h"

// Read access to the tree; the elements handed out belong to the tree.
class TrackTreeReaderI
{
public:
    virtual ~TrackTreeReaderI() = default;

    // The element of id 0.
    virtual const TrackTreeElemI* GetRoot() const = 0;
    // Null when no element has the id.
    virtual const TrackTreeElemI* GetElem(int id) const = 0;
    // The node part of the file, else the folder, else the segment of that id; empty for none.
    virtual TrackInfo::Node GetNode(int id) const = 0;
    virtual bool IsSegment(int id) const = 0;
    // False for the root, which has no folder record.
    virtual bool IsFolder(int id) const = 0;
    virtual bool IsFile(int id) const = 0;
    // Copy the record into out; false, out unchanged, when there is none of that kind.
    virtual bool GetFile(int id, TrackInfo::WholeFile& out) const = 0;
    virtual bool GetFolder(int id, TrackInfo::Folder& out) const = 0;
    virtual bool GetSegment(int id, TrackInfo::Segment& out) const = 0;
    // The number of records of that type; 0 for a value that is no type.
    virtual int GetCount(TrackTreeElemI::Type type) const = 0;
    // Replaces ids with the ids of that type, ascending; empty for a value that is no type.
    virtual void GetIds(TrackTreeElemI::Type type, std::vector<int>& ids) const = 0;
};
