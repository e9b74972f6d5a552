// Building a merged file from its merge plan.
#include "app/document/model/MergePlan.h"
#include "app/document/model/TrackFileBuilder.h"

namespace {

TrackInfo::Folder FolderOf(const MergePlan& plan, size_t n)
{
    // The record's index selects an entry in the plan's folders; a record of another kind or past
    // the end yields a default folder.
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

bool TrackFileBuilder::BuildTreeFromPlan(const MergePlan& plan)
{
    const std::vector<MergePlan::Record>& records = plan.records;
    if (!m_points || m_points->points.empty() || records.size() < 2 ||
        records[0].kind != MergePlan::FOLDER || records[1].kind != MergePlan::SEGMENT)
        return false;
    const std::vector<TrackPoint>& points = m_points->points;
    const int count = m_points->GetPointCount();
    // Marks from earlier loading or gap search are discarded, so only the plan decides the cuts.
    m_marks.clear();
    size_t b = 2;
    for (int i = 1; i < count && b < records.size(); ++i) {
        // The first point at or after a record's start opens the new piece, so the cut lies on the
        // point before it. For points at 10:00, 10:10 and 10:20 and a start of 10:05, index 0 is
        // marked.
        if (points[i].time >= records[b].start) {
            m_marks[i - 1] = records[b].kind;
            // A folder is skipped together with its first segment, as both start at the same cut.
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
        // The counter n follows the records in step with the marks: one step for each segment and
        // one more for each new folder.
        const int segmentId = creator->AddSegment(SegmentOf(plan, n++), folderId, -1);
        m_dataSet->Add(segmentId, Slice(start, mark.first));
        start = mark.first + 1;
        if (mark.second == FOLDER_END)
            folderId = creator->AddFolder(FolderOf(plan, n++), fileId, -1);
    }
    return true;
}
