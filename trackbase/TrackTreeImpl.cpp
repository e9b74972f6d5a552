/*
 * Stores the tree in two layers under the same ids: m_elements holds the links between elements,
 * and one map for each of files, folders and segments holds their records. CreateElem gives out
 * the ids and links a new element into its parent, after which the Add methods store the record.
 * Lookups of names, kinds and counts use the record maps, while structural lookups use m_elements.
 * RemoveElem has to clear both layers to keep them in step.
 */
#include "trackbase/TrackTreeImpl.h"

namespace {

// The keys come in the map's own iteration order, so the ascending ids that
// TrackTreeAlg::GetAllTids promises depend on an ordered map.
template <class Map>
std::vector<int> KeysOf(const Map& map)
{
    std::vector<int> keys;
    keys.reserve(map.size());
    for (const auto& entry : map)
        keys.push_back(entry.first);
    return keys;
}

// When the id is missing, out keeps what it held.
template <class Map, class Record>
bool CopyRecord(const Map& map, int id, Record& out)
{
    auto found = map.find(id);
    if (found == map.end())
        return false;
    out = found->second;
    return true;
}

}  // namespace

TrackTreeImpl::TrackTreeImpl()
{
    // The root has the type of a folder but no folder record, so IsFolder(0) is false and neither
    // GetCount nor GetIds includes it.
    m_elements[0] = std::make_unique<TrackTreeElem>(0, -1, TrackTreeElemI::FOLDER);
}

TrackTreeImpl::~TrackTreeImpl() = default;

int TrackTreeImpl::CreateElem(TrackTreeElemI::Type type, int parentId, int beforeId)
{
    TrackTreeElem* parent = nullptr;
    if (parentId >= 0) {
        auto found = m_elements.find(parentId);
        // The parent is checked before an id is taken, so a failed call changes nothing and leaves
        // no gap in the numbering.
        if (found == m_elements.end())
            return -1;
        // Points at the element itself, which the map owns through a pointer, so adding another
        // entry below does not invalidate it.
        parent = found->second.get();
    }
    const int id = m_nextId++;
    m_elements[id] = std::make_unique<TrackTreeElem>(id, parentId, type);
    // Without a parent the element is reachable by its id only, and beforeId has no effect.
    if (parent)
        parent->InsertChild(id, beforeId);
    return id;
}

int TrackTreeImpl::AddFile(const TrackInfo::WholeFile& info)
{
    // The root is always there because RemoveElem refuses it, so this call needs no check for -1.
    const int id = CreateElem(TrackTreeElemI::FILE, 0, -1);
    m_files[id] = info;
    return id;
}

int TrackTreeImpl::AddFolder(const TrackInfo::Folder& info, int parentId, int beforeId)
{
    const int id = CreateElem(TrackTreeElemI::FOLDER, parentId, beforeId);
    // Without this check a failed creation would store a record under -1.
    if (id >= 0)
        m_folders[id] = info;
    return id;
}

int TrackTreeImpl::AddSegment(const TrackInfo::Segment& info, int parentId, int beforeId)
{
    const int id = CreateElem(TrackTreeElemI::SEGMENT, parentId, beforeId);
    if (id >= 0)
        m_segments[id] = info;
    return id;
}

const TrackTreeElemI* TrackTreeImpl::GetRoot() const
{
    return GetElem(0);
}

const TrackTreeElemI* TrackTreeImpl::GetElem(int id) const
{
    auto found = m_elements.find(id);
    return found == m_elements.end() ? nullptr : found->second.get();
}

// Files first, then folders, then segments: the order in which the records are looked up.
template <class NodeType, class Tree>
NodeType* TrackTreeImpl::FindNode(Tree& tree, int id)
{
    // One body serves both const and editable access: the caller's tree decides whether the record
    // found can be changed.
    if (auto file = tree.m_files.find(id); file != tree.m_files.end())
        return &file->second;
    if (auto folder = tree.m_folders.find(id); folder != tree.m_folders.end())
        return &folder->second;
    if (auto segment = tree.m_segments.find(id); segment != tree.m_segments.end())
        return &segment->second;
    return nullptr;
}

TrackInfo::Node TrackTreeImpl::GetNode(int id) const
{
    const TrackInfo::Node* node = FindNode<const TrackInfo::Node>(*this, id);
    // Only the Node part is copied; an unknown id and the root give a default Node.
    return node ? *node : TrackInfo::Node();
}

bool TrackTreeImpl::IsSegment(int id) const
{
    return m_segments.count(id) > 0;
}

bool TrackTreeImpl::IsFolder(int id) const
{
    // Asks the record map and not the element's type, which would also count the root.
    return m_folders.count(id) > 0;
}

bool TrackTreeImpl::IsFile(int id) const
{
    return m_files.count(id) > 0;
}

bool TrackTreeImpl::GetFile(int id, TrackInfo::WholeFile& out) const
{
    return CopyRecord(m_files, id, out);
}

bool TrackTreeImpl::GetFolder(int id, TrackInfo::Folder& out) const
{
    return CopyRecord(m_folders, id, out);
}

bool TrackTreeImpl::GetSegment(int id, TrackInfo::Segment& out) const
{
    return CopyRecord(m_segments, id, out);
}

int TrackTreeImpl::GetCount(TrackTreeElemI::Type type) const
{
    switch (type) {
        case TrackTreeElemI::FOLDER:
            return static_cast<int>(m_folders.size());
        case TrackTreeElemI::FILE:
            return static_cast<int>(m_files.size());
        case TrackTreeElemI::SEGMENT:
            return static_cast<int>(m_segments.size());
    }
    // Reached only by a value outside the enumeration.
    return 0;
}

void TrackTreeImpl::GetIds(TrackTreeElemI::Type type, std::vector<int>& ids) const
{
    switch (type) {
        case TrackTreeElemI::FOLDER:
            // Replaces whatever ids held before.
            ids = KeysOf(m_folders);
            return;
        case TrackTreeElemI::FILE:
            ids = KeysOf(m_files);
            return;
        case TrackTreeElemI::SEGMENT:
            ids = KeysOf(m_segments);
            return;
    }
    ids.clear();
}

void TrackTreeImpl::RemoveElem(int id)
{
    if (id == 0)
        return;  // the root carries every file; the tree is unusable without it
    auto found = m_elements.find(id);
    if (found == m_elements.end())
        return;
    // The parent can be absent, as for a negative parent id or one removed earlier; then there is
    // no child list to update.
    auto parent = m_elements.find(found->second->GetParentId());
    if (parent != m_elements.end())
        parent->second->RemoveChild(id);
    // An id has a record in at most one of these maps, and erasing a missing key does nothing, so
    // the type need not be checked.
    m_files.erase(id);
    m_folders.erase(id);
    m_segments.erase(id);
    // Comes last because the parent id is read through this entry. Any children left keep the
    // removed id as their parent, which would break upward walks from them.
    m_elements.erase(found);
}

void TrackTreeImpl::SetNodeInfo(int id, const std::wstring& name, bool flag)
{
    // Points into the record map, so the assignments below change the stored record directly.
    TrackInfo::Node* node = FindNode<TrackInfo::Node>(*this, id);
    if (!node)
        return;
    node->name = name;
    node->flag = flag;
}
