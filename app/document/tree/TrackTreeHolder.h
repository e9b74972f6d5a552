#pragma once

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "app/document/model/TrackI.h"
#include "app/document/tree/TrackFileAttr.h"
#include "app/document/tree/TreePointAddresses.h"
#include "trackbase/TrackDataSetImpl.h"
#include "trackbase/TrackTree.h"
#include "trackbase/TrackTreeAlg.h"

class PointExtrasPool;
class PreparedFile;

// The open document: one track tree of every open file with its folders and segments, the
// track object of every node by id, and the attributes of every file. Opening merges a loaded
// tree into it under new ids; the tree commands add, split, join and remove nodes through it.
// GUI thread only, no locks.
//
// Every operation that changes the tree or a segment's points leaves the composites of the
// files it touched rebuilt before it returns, so no file or folder ever points at a removed or
// resized member, and marks those files modified (a file made by the program stays "never
// saved"). Merging a file marks nothing.
//
// A point is addressed by (track id, index within that track); (-1, -1) is no point. The
// addresses of one point seen from its segment, folders and file are TreePointAddresses' job.
class TrackTreeHolder : public TreePointNames
{
public:
    static TrackTreeHolder& Instance();

    // An empty document of its own; the program uses Instance().
    TrackTreeHolder();
    ~TrackTreeHolder();
    TrackTreeHolder(const TrackTreeHolder&) = delete;
    TrackTreeHolder& operator=(const TrackTreeHolder&) = delete;

    // Null for an id without a track object.
    boost::shared_ptr<TrackI> GetTrack(int id) const;
    // The same, for a change: marks the file that holds the node modified.
    boost::shared_ptr<TrackI> GetTrackForEdit(int id);
    boost::shared_ptr<const TrackTreeReaderI> GetReader() const { return m_reader; }
    boost::shared_ptr<TrackTreeEditorI> GetEditor() const { return m_editor; }
    // Null for an id that is no open file.
    boost::shared_ptr<TrackFileAttr> GetFileAttr(int fileId) const;
    // The file that holds the node (itself for a file); 0 for none.
    int GetFileId(int id) const { return m_alg.GetFileId(id); }

    // Merges the files of a loaded tree with their folders and segments under new ids; each
    // segment shares its TrackData with the data set (an empty one when the set has none).
    // Every segment's times are checked and its values calculated, unless prepared holds them
    // for its points: then its track object adopts them (each at most once). Returns the new
    // ids in creation order, each file before its children. Elements of unknown type are
    // skipped, and so is anything but a file directly under the source's root.
    std::vector<int> AddFile(const TrackTreeReaderI& source, const TrackDataSetI& data,
                             const PreparedFile* prepared = nullptr);
    // Replaces everything below a file or folder with the children of the source's element 1,
    // merged as AddFile does (adopting what prepared holds). False, nothing changed, when the
    // node is no file or folder or the source's element 1 is no file.
    bool ReplaceContent(int id, const TrackTreeReaderI& source, const TrackDataSetI& data,
                        const PreparedFile* prepared = nullptr);
    // Removes the nodes with all their descendants; removed receives every removed id,
    // ascending, once. Unknown ids and the root are ignored.
    void RemoveNodes(const std::vector<int>& ids, std::vector<int>& removed);
    void RemoveNode(int id, std::vector<int>& removed);
    // A new folder under a file or folder, before the child position (appended when position
    // is no child of it); -1 when parentId is no file or folder.
    int AddFolder(int parentId, const TrackInfo::Folder& folder, int position);
    // A new segment holding a copy of points, placed as AddFolder places a folder.
    int AddSegment(int parentId, const TrackInfo::Segment& segment, const TrackData& points,
                   int position);
    // A new segment in the place of the segment source, which goes next: it shares source's
    // points, navigator and values, so that nothing is copied or calculated. Placed as
    // AddFolder places a folder; -1 when source is no segment.
    int AddSegmentInPlaceOf(int parentId, const TrackInfo::Segment& segment, int source,
                            int position);
    // Moves the points after index into a new segment placed right after the segment; the
    // segment keeps points 0..index. Returns the new id, or 0 (nothing changed) when id is no
    // segment inside a file or index is not in 0..count-1 (count-1 gives an empty new segment).
    int SplitSegment(int id, int index);
    // Appends the points of b to a and removes b, with the folders that b leaves empty (an
    // empty folder would be saved as an empty track), when b is the segment after a in their
    // file's order; false, nothing changed, otherwise. The ids removed are added to removed.
    bool AppendNextSegment(int a, int b, std::vector<int>* removed = nullptr);
    // Copies of the points of every segment at or below the node, by segment id.
    boost::shared_ptr<TrackDataSetImpl> CopyDataSet(int id) const;
    // The pools of what the document's points keep beyond their values (PointExtras): those
    // of its files' loads, and of closed files whose points live on in other files. Whoever
    // copies points out of the document for longer holds them too.
    const std::vector<std::shared_ptr<const PointExtrasPool>>& GetPointExtras() const
    {
        return m_pointExtras;
    }
    // The same set without copies: each entry is the segment's own points, and keeps its
    // track alive. For readers that are done before the document changes (a save, a split).
    boost::shared_ptr<const TrackDataSetImpl> ShareDataSet(int id) const;

    // Rebuilds the composites from the node down; with full, every segment below also checks
    // its times and recalculates. Only a whole file's relink gives its members their starts.
    void RelinkNode(int id, bool full);
    // RelinkNode of the node's file, not full.
    void RelinkTrackFile(int id);
    // RelinkNode of every file that holds one of the ids.
    void RelinkFiles(const std::vector<int>& ids, bool full);
    void MarkFileModified(int id);
    // While a batch is open, adding and removing nodes leave their files' composites for the
    // batch's end, which relinks each file once: edits of many nodes in a row stay linear.
    // Until then only segments may be read.
    void BeginBatch() { ++m_batch; }
    void EndBatch();

    // The point addresses of TreePointAddresses over the document.
    PointAddress ConvertPointIndex(int target, int source, int index) const
    {
        return m_points.ConvertPointIndex(target, source, index);
    }
    PointAddress ResolveToLeaf(int track, int index) const
    {
        return m_points.ResolveToLeaf(track, index);
    }
    PointAddress ResolveToParent(int track, int index) const
    {
        return m_points.ResolveToParent(track, index);
    }
    PointAddress ResolveToFile(int track, int index) const
    {
        return m_points.ResolveToFile(track, index);
    }
    LeafPlace GetLeafPoint(int track, int index, TrackPointEx& out) const
    {
        return m_points.GetLeafPoint(track, index, out);
    }

private:
    // What a merge copies from: the source tree, its points and what was prepared for them.
    struct MergeSource
    {
        const TrackTreeReaderI& tree;
        const TrackDataSetI& data;
        const PreparedFile* prepared;
    };

    // Copies a source element with its children under parentId; rootId is the new file's.
    // Segments whose values are still to be calculated join pending.
    void CopyElement(const MergeSource& source, int sourceId, int parentId, int rootId,
                     std::vector<int>& added, std::vector<int>& pending);
    // The new node's track object, or null when the element's type does not belong there.
    boost::shared_ptr<TrackI> CreateNode(const MergeSource& source, const TrackTreeElemI& elem,
                                         int parentId, int rootId, bool& pending);
    // Removes the node's descendants (and the node, with self) from the tree and both maps;
    // the caller relinks what stays.
    void RemoveSubtree(int id, bool self, std::vector<int>& removed);
    void MarkModified(int fileId);
    // Relinks the file now, or at the end of the open batch.
    void RelinkSoon(int fileId);
    // Keeps the track object of a node just added to the file, marks the file modified and
    // relinks it; returns the node's id.
    int Adopt(int file, const boost::shared_ptr<TrackI>& track);
    // The points of every segment at or below the node, copied or shared.
    boost::shared_ptr<TrackDataSetImpl> GatherDataSet(int id, bool copy) const;
    // A file or folder inside a file.
    bool IsContainer(int id) const;
    // The child of parentId after id; -1 when id is the last.
    int ChildAfter(int parentId, int id) const;
    // Lets go of the pools no point of the document needs any more.
    void DropUnusedPointExtras();

    TreePointAddresses::Tracks m_tracks;
    TrackTree m_tree;
    boost::shared_ptr<const TrackTreeReaderI> m_reader;
    boost::shared_ptr<TrackTreeEditorI> m_editor;
    boost::shared_ptr<TrackTreeCreatorI> m_creator;
    TrackTreeAlg m_alg;
    std::map<int, boost::shared_ptr<TrackFileAttr>> m_files;
    int m_batch = 0;
    std::set<int> m_stale;
    std::vector<std::shared_ptr<const PointExtrasPool>> m_pointExtras;
    // Last: it reads the tracks and the tree's relations above.
    TreePointAddresses m_points;
};
