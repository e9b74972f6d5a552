/*
 * Answers questions about ancestors, descendants, neighbours and selections by following ids from
 * element to element through the reader. Upward walks follow parent ids until they meet the root
 * or an unknown id; downward walks recurse over the child lists. The overloads for several ids
 * collect everything first and sort once at the end. GetAdults and GetParts both rest on
 * HasSelectedAncestor, which needs a sorted selection.
 */
#include "trackbase/TrackTreeAlg.h"

#include <algorithm>

namespace {

// Sorting must come first, as std::unique drops only equal neighbours.
void SortUnique(std::vector<int>& ids)
{
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

// The binary search gives a meaningful answer only when the ids are sorted ascending.
bool Contains(const std::vector<int>& sortedIds, int id)
{
    return std::binary_search(sortedIds.begin(), sortedIds.end(), id);
}

// The element before (direction below 1) or after id in ids; -1 at either end or when absent.
int Neighbour(const std::vector<int>& ids, int id, int direction)
{
    auto found = std::find(ids.begin(), ids.end(), id);
    if (found == ids.end())
        return -1;
    if (direction < 1)
        return found == ids.begin() ? -1 : *(found - 1);
    ++found;
    return found == ids.end() ? -1 : *found;
}

}  // namespace

TrackTreeAlg::TrackTreeAlg(const TrackTreeReaderI* reader) : m_reader(reader) {}

int TrackTreeAlg::GetParent(int id) const
{
    const TrackTreeElemI* elem = Elem(id);
    // The root stores -1 as its parent, so it is caught here to report 0.
    if (!elem || id == 0)
        return 0;
    return elem->GetParentId();
}

void TrackTreeAlg::GetChildIds(int id, std::vector<int>& out) const
{
    // The element replaces the contents of out, unlike the descendant and segment queries below,
    // which append.
    if (const TrackTreeElemI* elem = Elem(id))
        elem->GetChildIds(out);
}

std::vector<int> TrackTreeAlg::GetChildIds(int id) const
{
    std::vector<int> children;
    GetChildIds(id, children);
    return children;
}

int TrackTreeAlg::GetFileId(int id) const
{
    // Climbs until a file turns up: for segment 3 in folder 2 in file 1 it visits 3, 2, 1 and
    // returns 1. Reaching the root, a negative parent or an unknown id ends the climb with 0.
    for (const TrackTreeElemI* elem = Elem(id); elem && id > 0; elem = Elem(id)) {
        if (elem->GetType() == TrackTreeElemI::FILE)
            return id;
        id = elem->GetParentId();
    }
    return 0;
}

std::vector<int> TrackTreeAlg::GetParentFileIds(const std::vector<int>& ids) const
{
    std::vector<int> files;
    // An id without a file contributes a 0 to the result.
    for (int id : ids)
        files.push_back(GetFileId(id));
    SortUnique(files);
    return files;
}

bool TrackTreeAlg::GetParentage(int id, std::vector<int>& out) const
{
    for (const TrackTreeElemI* elem = Elem(id); elem; elem = Elem(id)) {
        if (id == 0)
            return true;
        id = elem->GetParentId();
        if (id == 0)
            return true;
        // The parent is appended before it is looked up, so a broken chain leaves the id it broke
        // at as the last entry, -1 for an element added without a parent.
        out.push_back(id);
    }
    return false;
}

void TrackTreeAlg::GetParentage(const std::vector<int>& ids, std::vector<int>& out) const
{
    // Broken chains are not reported here; what they yielded up to the break is kept.
    for (int id : ids)
        GetParentage(id, out);
    SortUnique(out);
}

void TrackTreeAlg::GetDescendantsIds(int id, std::vector<int>& out) const
{
    const std::vector<int> children = GetChildIds(id);
    // All children go in before any grandchild of this level: if 1 holds 2 and 3, and 2 holds 4,
    // the result is 2, 3, 4. An unknown id has no children and adds nothing.
    out.insert(out.end(), children.begin(), children.end());
    for (int child : children)
        GetDescendantsIds(child, out);
}

void TrackTreeAlg::GetDescendantsIds(const std::vector<int>& ids, std::vector<int>& out) const
{
    for (int id : ids)
        GetDescendantsIds(id, out);
    SortUnique(out);
}

void TrackTreeAlg::GetIdsStructure(int id, std::vector<int>& out) const
{
    GetDescendantsIds(id, out);
}

bool TrackTreeAlg::GetAllDescendants(int id, std::vector<TrackTreeElemShort>& out) const
{
    const TrackTreeElemI* elem = Elem(id);
    if (!elem)
        return false;
    out.push_back({id, elem->GetType(), elem->GetParentId()});
    for (int child : GetChildIds(id)) {
        // A failure further down stops the walk, but the elements gathered so far stay in out.
        if (!GetAllDescendants(child, out))
            return false;
    }
    return true;
}

void TrackTreeAlg::GetSubsegmentIds(int id, std::vector<int>& out) const
{
    const TrackTreeElemI* elem = Elem(id);
    if (!elem)
        return;
    if (elem->GetType() == TrackTreeElemI::SEGMENT) {
        out.push_back(id);
        return;
    }
    // Following the child lists in turn is what yields display order.
    for (int child : GetChildIds(id))
        GetSubsegmentIds(child, out);
}

// Each node is looked up once: a merge of thousands of segments walks them all.
void TrackTreeAlg::GetSubsegmentIds(const std::vector<int>& ids, std::vector<int>& out) const
{
    for (int id : ids)
        GetSubsegmentIds(id, out);
    // Removes the repeats that arise when an id and its ancestor are both given; the result is in
    // id order, no longer in display order.
    SortUnique(out);
}

void TrackTreeAlg::GetFolderIds(const std::vector<int>& ids, std::vector<int>& out) const
{
    for (int id : ids) {
        const int parent = GetParent(id);
        // Drops the -1 of parentless elements but lets the root's 0 through.
        if (parent >= 0)
            out.push_back(parent);
    }
    SortUnique(out);
}

std::vector<int> TrackTreeAlg::GetAllTids() const
{
    std::vector<int> all;
    for (auto type : {TrackTreeElemI::SEGMENT, TrackTreeElemI::FOLDER, TrackTreeElemI::FILE}) {
        std::vector<int> ids;
        m_reader->GetIds(type, ids);
        all.insert(all.end(), ids.begin(), ids.end());
    }
    return all;
}

bool TrackTreeAlg::HasSelectedAncestor(int id, const std::vector<int>& selected) const
{
    std::vector<int> ancestors;
    // The result is ignored on purpose of the search: ancestors found below a break still count.
    GetParentage(id, ancestors);
    return std::any_of(ancestors.begin(), ancestors.end(),
                       [&](int ancestor) { return Contains(selected, ancestor); });
}

std::vector<int> TrackTreeAlg::GetAdults(const std::vector<int>& ids) const
{
    // The sorted copy serves the binary search and removes duplicates. With 5 below 2, the ids 5,
    // 2, 2 become 2, 5 and only 2 is kept.
    std::vector<int> selected = ids;
    SortUnique(selected);
    std::vector<int> adults;
    for (int id : selected) {
        if (!HasSelectedAncestor(id, selected))
            adults.push_back(id);
    }
    return adults;
}

TrackTreeAlg::RELATION TrackTreeAlg::GetRelation(int a, int b) const
{
    if (a == b)
        return SAME;
    const TrackTreeElemI* elemA = Elem(a);
    const TrackTreeElemI* elemB = Elem(b);
    if (!elemA || !elemB)
        return UNRELATED;
    // Any two files are siblings, since both have the root as parent.
    if (elemA->GetParentId() == elemB->GetParentId())
        return SIBLINGS;
    // The nearest common ancestor-or-self equals one of the two exactly when that one lies above
    // the other. The root fits in because GetNearestParent reports it as 0, its own id.
    const int nearest = GetNearestParent(a, b);
    if (nearest == a)
        return FIRST_IS_ANCESTOR;
    if (nearest == b)
        return SECOND_IS_ANCESTOR;
    return UNRELATED;
}

int TrackTreeAlg::GetNearestParent(int a, int b) const
{
    if (a == b)
        return a;
    // Each chain starts with the element itself, so that one of the two can be the answer when it
    // contains the other.
    std::vector<int> chainA{a};
    std::vector<int> chainB{b};
    if (!GetParentage(a, chainA) || !GetParentage(b, chainB))
        return 0;
    // Chain B runs upwards, so the first id also found in chain A is the nearest. Chains 4, 2, 1
    // and 5, 3, 1 meet at 1.
    for (int id : chainB) {
        if (std::find(chainA.begin(), chainA.end(), id) != chainA.end())
            return id;
    }
    return 0;
}

int TrackTreeAlg::GetAdjacentSegment(int id, int direction) const
{
    const TrackTreeElemI* elem = Elem(id);
    if (!elem || elem->GetType() != TrackTreeElemI::SEGMENT)
        return -1;
    std::vector<int> segments;
    // The list spans the whole file, so the neighbour may lie in another folder.
    GetSubsegmentIds(GetFileId(id), segments);
    return Neighbour(segments, id, direction);
}

int TrackTreeAlg::GetAdjacentFolder(int id, int direction) const
{
    if (!m_reader->IsFolder(id))
        return -1;
    // A folder nested in another folder is not in this list and yields -1.
    return Neighbour(GetChildIds(GetFileId(id)), id, direction);
}

int TrackTreeAlg::GetAdjacentSibling(int id, int direction) const
{
    const TrackTreeElemI* elem = Elem(id);
    // The root has to be excluded by id.
    if (!elem || id == 0)
        return -1;
    switch (elem->GetType()) {
        case TrackTreeElemI::FOLDER:
            return GetAdjacentFolder(id, direction);
        case TrackTreeElemI::SEGMENT:
            return GetAdjacentSegment(id, direction);
        case TrackTreeElemI::FILE:
            break;
    }
    return -1;
}

void TrackTreeAlg::GetParts(const std::vector<int>& ids, TrackParts& parts) const
{
    std::vector<int> folders;
    std::vector<int> files;
    std::vector<int> segments;
    for (int id : ids) {
        const TrackTreeElemI* elem = Elem(id);
        if (!elem || id == 0)
            continue;
        if (elem->GetType() == TrackTreeElemI::FILE) {
            files.push_back(id);
            // Files keep the order of the selection; the search covers those from earlier calls
            // too.
            if (std::find(parts.files.begin(), parts.files.end(), id) == parts.files.end())
                parts.files.push_back(id);
        } else {
            (elem->GetType() == TrackTreeElemI::FOLDER ? folders : segments).push_back(id);
        }
    }
    SortUnique(folders);
    SortUnique(segments);
    // Only selected folders and files can cover other elements, so segments are left out of this
    // list. It is sorted for the binary search in HasSelectedAncestor.
    std::vector<int> containers = folders;
    containers.insert(containers.end(), files.begin(), files.end());
    SortUnique(containers);
    // With folder 2 in file 1, segment 3 in folder 2 and segment 5 in file 4, selecting 1, 2, 3
    // and 5 gives file 1 and segment 5: 2 and 3 are already covered by 1.
    for (int segment : segments) {
        if (!HasSelectedAncestor(segment, containers))
            parts.segments.push_back(segment);
    }
    for (int folder : folders) {
        if (!HasSelectedAncestor(folder, containers))
            parts.folders.push_back(folder);
    }
}
