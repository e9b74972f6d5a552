#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include <boost/shared_ptr.hpp>

#include "trackbase/TrackData.h"
#include "trackbase/TrackDataSetImpl.h"
#include "trackbase/TrackInfo.h"
#include "trackbase/TrackTree.h"

// Cuts one point sequence into folders and segments at its time gaps and builds a new file
// tree from it: a gap above the segment threshold ends a segment, one above the folder
// threshold ends a folder. One builder serves one file of one operation.
struct MergePlan;

class TrackFileBuilder
{
public:
    // What ends after a marked point.
    enum Mark
    {
        FOLDER_END = 0,
        LAST_POINT = 1,
        SEGMENT_END = 2
    };

    TrackFileBuilder();
    static std::unique_ptr<TrackFileBuilder> Create();

    void SetSegThreshold(int minutes) { m_segThreshold = minutes; }
    void SetFolderThreshold(int minutes) { m_folderThreshold = minutes; }

    // All points of the file's segments in file order. With keepBreaks the ends of its
    // segments stay segment ends. False when the file has no segment.
    bool LoadFromFile(int fileId, const TrackTreeReaderI& reader, const TrackDataSetI& data,
                      bool keepBreaks);
    // A freshly loaded tree whose root holds one file with exactly one non-empty child.
    bool LoadSingleTrack(const TrackTreeReaderI& reader, const TrackDataSetI& data);
    // A copy of the track's points as the sequence, under the given file name.
    bool SetTrackData(const TrackData& track, const std::wstring& name);
    // The track's points themselves as the sequence, shared: the builder only reads them, and
    // a merge's million points are not copied once more.
    bool SetTrackData(const boost::shared_ptr<TrackData>& track, const std::wstring& name);

    // Marks the gaps, drops short segments and builds the file, its folders and segments.
    bool BuildTree();
    void MarkGaps();
    void DropShortSegments();
    // Cuts the sequence where the plan's folders and segments start and builds the file from
    // the plan's records; false, building nothing, unless the plan begins with a folder and
    // a segment.
    bool BuildTreeFromPlan(const MergePlan& plan);

    boost::shared_ptr<const TrackTreeReaderI> GetReader() { return m_tree.GetReader(); }
    boost::shared_ptr<TrackDataSetImpl> GetDataSet() const { return m_dataSet; }
    const std::map<int, int>& GetMarks() const { return m_marks; }

private:
    // A new track with the sequence's attributes and its points first..last.
    boost::shared_ptr<TrackData> Slice(int first, int last) const;

    int m_segThreshold = 5;
    int m_folderThreshold = 60;
    boost::shared_ptr<TrackDataSetImpl> m_dataSet;
    TrackTree m_tree;
    TrackInfo::WholeFile m_file;
    boost::shared_ptr<TrackData> m_points;
    std::map<int, int> m_marks;
    std::set<int> m_keptBreaks;
};
