#pragma once

#include <map>
#include <memory>

#include "trackbase/TrackTreeCreatorI.h"
#include "trackbase/TrackTreeEditorI.h"
#include "trackbase/TrackTreeElem.h"
#include "trackbase/TrackTreeReaderI.h"

// The tree of all open files: structure in the elements, metadata in one record map per type.
// The root (id 0, a folder without a folder record) exists from construction on and cannot be
// removed. Not locked: one thread at a time.
class TrackTreeImpl : public TrackTreeCreatorI, public TrackTreeReaderI, public TrackTreeEditorI
{
public:
    TrackTreeImpl();
    TrackTreeImpl(const TrackTreeImpl&) = delete;
    TrackTreeImpl& operator=(const TrackTreeImpl&) = delete;
    ~TrackTreeImpl() override;

    int AddFile(const TrackInfo::WholeFile& info) override;
    int AddFolder(const TrackInfo::Folder& info, int parentId, int beforeId) override;
    int AddSegment(const TrackInfo::Segment& info, int parentId, int beforeId) override;

    const TrackTreeElemI* GetRoot() const override;
    const TrackTreeElemI* GetElem(int id) const override;
    TrackInfo::Node GetNode(int id) const override;
    bool IsSegment(int id) const override;
    bool IsFolder(int id) const override;
    bool IsFile(int id) const override;
    bool GetFile(int id, TrackInfo::WholeFile& out) const override;
    bool GetFolder(int id, TrackInfo::Folder& out) const override;
    bool GetSegment(int id, TrackInfo::Segment& out) const override;
    int GetCount(TrackTreeElemI::Type type) const override;
    void GetIds(TrackTreeElemI::Type type, std::vector<int>& ids) const override;

    void RemoveElem(int id) override;
    void SetNodeInfo(int id, const std::wstring& name, bool flag) override;

private:
    // Takes the next id and links a new element under parentId; -1 when the parent is unknown.
    int CreateElem(TrackTreeElemI::Type type, int parentId, int beforeId);
    template <class NodeType, class Tree>
    static NodeType* FindNode(Tree& tree, int id);

    std::map<int, TrackInfo::WholeFile> m_files;
    std::map<int, TrackInfo::Folder> m_folders;
    std::map<int, TrackInfo::Segment> m_segments;
    std::map<int, std::unique_ptr<TrackTreeElem>> m_elements;
    int m_nextId = 1;
};
