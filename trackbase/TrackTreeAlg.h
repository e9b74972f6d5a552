#pragma once

#include <vector>

#include "trackbase/TrackTreeReaderI.h"

struct TrackTreeElemShort
{
    int id;
    int type;  // a TrackTreeElemI::Type
    int parentId;
};

// What a selection of elements covers: each element at most once, none below another.
struct TrackParts
{
    std::vector<int> files;
    std::vector<int> folders;
    std::vector<int> segments;
};

// Structural questions on a track tree, answered through its reader; changes nothing.
// The ancestors of an element never include the root (id 0). Outputs described as "sorted"
// are sorted ascending as a whole (with what they held before) and freed of duplicates.
class TrackTreeAlg
{
public:
    enum RELATION
    {
        FIRST_IS_ANCESTOR = 0,
        SECOND_IS_ANCESTOR = 1,
        SIBLINGS = 2,
        SAME = 3,
        UNRELATED = 4
    };

    // The reader is not owned and must outlive this object.
    explicit TrackTreeAlg(const TrackTreeReaderI* reader);

    // 0 for the root and unknown ids; -1 for an element added without a parent.
    int GetParent(int id) const;
    // out unchanged for an unknown id.
    void GetChildIds(int id, std::vector<int>& out) const;
    std::vector<int> GetChildIds(int id) const;
    // The file holding the element (itself when it is one); 0 when none.
    int GetFileId(int id) const;
    // GetFileId of each, sorted.
    std::vector<int> GetParentFileIds(const std::vector<int>& ids) const;

    // Appends the ancestors from the parent upwards; false when the element is unknown or the
    // chain breaks at an unknown id.
    bool GetParentage(int id, std::vector<int>& out) const;
    void GetParentage(const std::vector<int>& ids, std::vector<int>& out) const;  // sorted

    // Appends the children, then the descendants of each child in turn.
    void GetDescendantsIds(int id, std::vector<int>& out) const;
    void GetDescendantsIds(const std::vector<int>& ids, std::vector<int>& out) const;  // sorted
    void GetIdsStructure(int id, std::vector<int>& out) const;
    // Appends the subtree in depth-first pre-order, the element first; false for an unknown id.
    bool GetAllDescendants(int id, std::vector<TrackTreeElemShort>& out) const;

    // Appends the segments at or below id in display order.
    void GetSubsegmentIds(int id, std::vector<int>& out) const;
    // The segments among and below the ids, sorted.
    void GetSubsegmentIds(const std::vector<int>& ids, std::vector<int>& out) const;
    // The parents of the ids (0 for unknown ids and the root), sorted; an element added without
    // a parent adds nothing.
    void GetFolderIds(const std::vector<int>& ids, std::vector<int>& out) const;
    // All segment ids, then all folder ids, then all file ids, each ascending.
    std::vector<int> GetAllTids() const;
    // The ids none of whose ancestors is among the ids, ascending without duplicates.
    std::vector<int> GetAdults(const std::vector<int>& ids) const;

    RELATION GetRelation(int a, int b) const;
    // The nearest common ancestor-or-self of a and b; 0 when it is the root or a chain breaks.
    int GetNearestParent(int a, int b) const;
    // The segment before (direction below 1) or after id in its file's display order; -1 when
    // there is none or id is no segment.
    int GetAdjacentSegment(int id, int direction) const;
    // The folder beside id among its file's children; -1 when there is none or id is no folder
    // directly under a file.
    int GetAdjacentFolder(int id, int direction) const;
    // GetAdjacentFolder for a folder, GetAdjacentSegment for a segment, else -1.
    int GetAdjacentSibling(int id, int direction) const;

    // Appends to parts the files, folders and segments of the selection, leaving out every
    // element that has a selected ancestor and every file already listed.
    void GetParts(const std::vector<int>& ids, TrackParts& parts) const;

private:
    const TrackTreeElemI* Elem(int id) const { return m_reader->GetElem(id); }
    bool HasSelectedAncestor(int id, const std::vector<int>& selected) const;

    const TrackTreeReaderI* m_reader;
};
