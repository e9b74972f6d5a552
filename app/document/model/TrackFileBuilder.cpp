/*
 * Turns one sequence of points into a file tree and a data set whose tracks are keyed by the
 * tree's segment ids. A load or set method supplies the sequence, then either BuildTree cuts it at
 * time gaps or BuildTreeFromPlan cuts it at given start times. Both go through m_marks, an ordered
 * map from the last point of a piece to what ends there, and make one segment per mark. The source
 * points are only read; every segment gets its own copy.
 */
#include "app/document/model/TrackFileBuilder.h"

#include <iterator>
#include <vector>

#include <boost/make_shared.hpp>

#include "app/document/model/MergePlan.h"
#include "trackbase/TrackTreeAlg.h"

namespace {

// Segments whose neighbouring breaks lie this close together are merged away.
const int SHORT_SEGMENT_POINTS = 12;

TrackInfo::Folder FolderOf(const MergePlan& plan, size_t n)
{
    if (n < plan.records.size() && plan.records[n].kind == MergePlan::FOLDER)
        return plan.folders[plan.records[n].index];
    return TrackInfo::Folder();
}

// A record past the end is no segment record: a plan may end in a folder.
TrackInfo::Segment SegmentOf(const MergePlan& plan, size_t n)
{
    if (n < plan.records.size() && plan.records[n].kind == MergePlan::SEGMENT)
        return plan.segments[plan.records[n].index];
    return TrackInfo::Segment();
}

}  // namespace

TrackFileBuilder::TrackFileBuilder() : m_dataSet(boost::make_shared<TrackDataSetImpl>()) {}

std::unique_ptr<TrackFileBuilder> TrackFileBuilder::Create()
{
    return std::make_unique<TrackFileBuilder>();
}

// Segments without data are tolerated and add no points. A file whose segments are all empty still
// returns true here, and BuildTree then refuses it.
bool TrackFileBuilder::LoadFromFile(int fileId, const TrackTreeReaderI& reader,
                                    const TrackDataSetI& data, bool keepBreaks)
{
    std::vector<int> segments;
    TrackTreeAlg(&reader).GetSubsegmentIds(fileId, segments);
    if (segments.empty())
        return false;
    reader.GetFile(fileId, m_file);
    std::vector<boost::shared_ptr<TrackData>> tracks;
    size_t total = 0;
    for (int id : segments) {
        tracks.push_back(data.Get(id));
        if (tracks.back())
            total += tracks.back()->points.size();
    }
    m_points = boost::make_shared<TrackData>();
    if (tracks.front())
        m_points->paramsValidity = tracks.front()->paramsValidity;
    m_points->points.reserve(total);
    for (size_t i = 0; i < tracks.size(); ++i) {
        if (tracks[i])
            m_points->points.insert(m_points->points.end(), tracks[i]->points.begin(),
                                    tracks[i]->points.end());
        const int end = m_points->GetPointCount();
        // The file's last segment needs no break, and the test on end avoids a break at -1 when
        // the first segments are empty. Segments of 3, 0 and 4 points give one break, at index 2,
        // because the empty one repeats the same key.
        if (keepBreaks && i + 1 < tracks.size() && end > 0) {
            m_keptBreaks.insert(end - 1);
            m_marks[end - 1] = SEGMENT_END;
        }
    }
    return true;
}

bool TrackFileBuilder::LoadSingleTrack(const TrackTreeReaderI& reader, const TrackDataSetI& data)
{
    std::vector<int> files;
    reader.GetRoot()->GetChildIds(files);
    if (files.empty() || !reader.IsFile(files.front()))
        return false;
    std::vector<int> children;
    reader.GetElem(files.front())->GetChildIds(children);
    if (children.size() != 1)
        return false;
    const boost::shared_ptr<TrackData> track = data.Get(children.front());
    if (!track || track->points.empty())
        return false;
    reader.GetFile(files.front(), m_file);
    m_points = track;
    return true;
}

bool TrackFileBuilder::SetTrackData(const TrackData& track, const std::wstring& name)
{
    return SetTrackData(boost::make_shared<TrackData>(track), name);
}

bool TrackFileBuilder::SetTrackData(const boost::shared_ptr<TrackData>& track,
                                    const std::wstring& name)
{
    m_points = track;
    m_file.name = name;
    return true;
}

void TrackFileBuilder::MarkGaps()
{
    const int count = m_points ? m_points->GetPointCount() : 0;
    if (count == 0)
        return;
    const std::vector<TrackPoint>& points = m_points->points;
    const TimeSpan folder(TimeSpan::Minutes, m_folderThreshold);
    const TimeSpan segment(TimeSpan::Minutes, m_segThreshold);
    for (int i = 0; i + 1 < count; ++i) {
        const TimeSpan gap = points[i + 1].time - points[i].time;
        // The folder threshold is tested first, since a gap above it normally exceeds the segment
        // threshold too. With the defaults of 5 and 60 minutes, a gap of exactly 5 marks nothing,
        // 20 ends a segment and 90 ends a folder. A kept break stays a segment end unless the gap
        // after it ends a folder.
        if (folder < gap)
            m_marks[i] = FOLDER_END;
        else if (segment < gap)
            m_marks[i] = SEGMENT_END;
    }
    // Closes the final piece: segments are made from marks, so without this one the points after
    // the last gap would be left out.
    m_marks[count - 1] = LAST_POINT;
}

// Looks at three marks in a row and erases the middle one when the outer two are close, joining
// the pieces on both sides of it. With segment ends at 10, 15, 20 and 40, the 15 goes because 20 -
// 10 is within 12; then 20 stays because 40 - 10 is not. Folder ends, kept breaks and the first
// and last marks are never erased.
void TrackFileBuilder::DropShortSegments()
{
    if (m_marks.size() <= 2)
        return;
    auto previous = m_marks.begin();
    auto current = std::next(previous);
    auto next = std::next(current);
    while (next != m_marks.end()) {
        if (next->first - previous->first <= SHORT_SEGMENT_POINTS &&
            current->second == SEGMENT_END && m_keptBreaks.count(current->first) == 0) {
            // Erasing from a map invalidates only the erased iterator, so previous and next remain
            // usable.
            m_marks.erase(current);
            current = next;
            ++next;
        } else {
            previous = current;
            current = next;
            ++next;
        }
    }
}

boost::shared_ptr<TrackData> TrackFileBuilder::Slice(int first, int last) const
{
    auto track = boost::make_shared<TrackData>();
    track->paramsValidity = m_points->paramsValidity;
    // Both ends are included, hence the extra 1: a slice from 3 to 3 holds one point.
    track->points.assign(m_points->points.begin() + first, m_points->points.begin() + last + 1);
    return track;
}

bool TrackFileBuilder::BuildTree()
{
    if (!m_points || m_points->points.empty())
        return false;
    MarkGaps();
    DropShortSegments();
    const boost::shared_ptr<TrackTreeCreatorI> creator = m_tree.GetCreator();
    const int fileId = creator->AddFile(m_file);
    int folderId = creator->AddFolder(TrackInfo::Folder(), fileId, -1);
    int start = 0;
    for (const auto& mark : m_marks) {
        const int segmentId = creator->AddSegment(TrackInfo::Segment(), folderId, -1);
        m_dataSet->Add(segmentId, Slice(start, mark.first));
        start = mark.first + 1;
        if (mark.second == FOLDER_END)
            folderId = creator->AddFolder(TrackInfo::Folder(), fileId, -1);
    }
    return true;
}

// Building a merged file from its merge plan.
bool TrackFileBuilder::BuildTreeFromPlan(const MergePlan& plan)
{
    const std::vector<MergePlan::Record>& records = plan.records;
    // The first folder and segment take the points from the start of the sequence, so they must
    // exist before the search for cuts begins at the third record.
    if (!m_points || m_points->points.empty() || records.size() < 2 ||
        records[0].kind != MergePlan::FOLDER || records[1].kind != MergePlan::SEGMENT)
        return false;
    const std::vector<TrackPoint>& points = m_points->points;
    const int count = m_points->GetPointCount();
    m_marks.clear();
    size_t b = 2;
    for (int i = 1; i < count && b < records.size(); ++i) {
        if (points[i].time >= records[b].start) {
            // The record's kind is stored as a mark, so the loop below relies on MergePlan::FOLDER
            // having the value of FOLDER_END.
            m_marks[i - 1] = records[b].kind;
            b += records[b].kind == MergePlan::FOLDER ? 2 : 1;
        }
    }
    m_marks[count - 1] = LAST_POINT;
    const boost::shared_ptr<TrackTreeCreatorI> creator = m_tree.GetCreator();
    const int fileId = creator->AddFile(m_file);
    int folderId = creator->AddFolder(FolderOf(plan, 0), fileId, -1);
    size_t n = 1;
    int start = 0;
    for (const auto& mark : m_marks) {
        const int segmentId = creator->AddSegment(SegmentOf(plan, n++), folderId, -1);
        m_dataSet->Add(segmentId, Slice(start, mark.first));
        start = mark.first + 1;
        if (mark.second == FOLDER_END)
            folderId = creator->AddFolder(FolderOf(plan, n++), fileId, -1);
    }
    return true;
}
