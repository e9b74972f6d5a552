#include "app/document/treecommands/MergeTracks.h"

#include <algorithm>
#include <map>

#include "app/document/tree/TrackTreeHolder.h"
#include "app/document/treecommands/MergeTracksTimes.h"
#include "app/document/treecommands/SegmentCursor.h"
#include "trackbase/TrackTreeAlg.h"

namespace {

// Source segments from their first to their last valid time.
struct Span
{
    Time first;
    Time last;
    int id;
    int folder;
    size_t cursor;  // into Sources::cursors
};

// What a merge reads: every source segment with a valid point.
struct Sources
{
    // By first time once collected, segments of the same first time in id order.
    std::vector<Span> spans;
    std::vector<SegmentCursor> cursors;
    MergeTracksTimes times;
    // No merge has more points than its sources have valid ones.
    size_t validPoints = 0;
};

// One folder of the result standing for source folders that belong together.
struct FolderGroup
{
    TrackInfo::Folder record;
    Time start;
};

bool TimeOf(const TrackI& track, int index, Time& out)
{
    TrackPoint point;
    if (index < 0 || !track.GetPoint(index, point))
        return false;
    out = point.time;
    return true;
}

// The segments at and below the ids, sorted, each with its folder: the walk that finds them
// meets the folder, where a look-up afterwards would search the tree once more a segment.
std::vector<TrackTreeElemShort> SegmentsBelow(const std::vector<int>& ids, const TrackTreeAlg& alg)
{
    std::vector<TrackTreeElemShort> nodes;
    for (int id : ids)
        alg.GetAllDescendants(id, nodes);
    nodes.erase(std::remove_if(nodes.begin(), nodes.end(),
                               [](const TrackTreeElemShort& node) {
                                   return node.type != TrackTreeElemI::SEGMENT;
                               }),
                nodes.end());
    std::sort(nodes.begin(), nodes.end(),
              [](const TrackTreeElemShort& a, const TrackTreeElemShort& b) { return a.id < b.id; });
    nodes.erase(std::unique(nodes.begin(), nodes.end(),
                            [](const TrackTreeElemShort& a, const TrackTreeElemShort& b) {
                                return a.id == b.id;
                            }),
                nodes.end());
    return nodes;
}

// Adds the segment's cursor, times and span; false when it has no valid point.
bool Collect(MergePlan& plan, const TrackTreeElemShort& segment, const TrackI& track,
             Sources& sources)
{
    const TrackPtNavI& nav = track.GetNav();
    const int first = nav.GetFirstValid();
    const int last = nav.GetLastValid();
    Span span{Time(), Time(), segment.id, segment.parentId, sources.cursors.size()};
    if (first < 0 || !TimeOf(track, first, span.first) || !TimeOf(track, last, span.last))
        return false;
    const std::vector<TrackPoint>& points = track.GetTrackData().points;
    sources.times.Add(points, first, last);
    sources.cursors.emplace_back(points, first);
    sources.spans.push_back(span);
    plan.merged->paramsValidity |= track.GetTrackData().paramsValidity;
    return true;
}

// A segment that runs at the time being merged.
struct Running
{
    int id;
    double last;
    SegmentCursor* cursor;
};

// Running stays in segment id order: the samples are summed in that order, whatever order
// the segments start in.
void Enter(std::vector<Running>& running, const Span& span, Sources& sources)
{
    const Running entry{span.id, span.last.GetAbsSeconds(), &sources.cursors[span.cursor]};
    running.insert(std::upper_bound(running.begin(), running.end(), entry,
                                    [](const Running& a, const Running& b) { return a.id < b.id; }),
                   entry);
}

// The mean of the running segments at t, the elevation over those that have one, or, when one
// alone has a point of its own there, that point whole, made valid; false when none has a
// sample. Segments that end by t leave.
bool SampleRunning(std::vector<Running>& running, const Time& t, TrackPoint& out)
{
    const double at = t.GetAbsSeconds();
    TVector3<double> sum(0, 0, 0);
    size_t count = 0;
    double elevations = 0;
    size_t withElevation = 0;
    const TrackPoint* whole = nullptr;
    size_t stay = 0;
    for (const Running& segment : running) {
        SegmentCursor::Sample sample;
        if (segment.cursor->SampleAt(t, sample)) {
            const TVector3<double>& position = sample.Position();
            sum += TVector3<double>(position.x, position.y, 0);
            if (sample.HasElevation()) {
                elevations += position.z;
                ++withElevation;
            }
            whole = sample.point;
            ++count;
        }
        if (!(segment.last <= at))
            running[stay++] = segment;
    }
    running.resize(stay);
    if (count == 1 && whole) {
        out = *whole;
        out.SetValid();
    } else if (count > 0) {
        out = TrackPoint(sum * (1.0 / count), t);
        if (withElevation > 0)
            out.SetElevation(elevations / withElevation);
        else
            out.ClearElevation();
    }
    return count > 0;
}

void StartOver(std::vector<TrackPoint>& merged, std::vector<Running>& running, Sources& sources)
{
    merged.clear();
    running.clear();
    for (SegmentCursor& cursor : sources.cursors)
        cursor.Reset();
}

// Samples only the segments running at each time: every cursor moves forward once. The
// reservation is never exceeded, so the points never move.
void MergePoints(MergePlan& plan, Sources& sources)
{
    const std::vector<Span>& spans = sources.spans;
    std::vector<TrackPoint>& merged = plan.merged->points;
    plan.merged->ReservePoints(sources.validPoints);
    std::vector<Running> running;
    size_t nextSpan = 0;
    Time t;
    TrackPoint point;
    for (MergeTracksTimes::Step step; (step = sources.times.Next(t)) != MergeTracksTimes::END;) {
        if (step == MergeTracksTimes::START_OVER) {
            StartOver(merged, running, sources);
            nextSpan = 0;
            continue;
        }
        const double at = t.GetAbsSeconds();
        while (nextSpan < spans.size() && spans[nextSpan].first.GetAbsSeconds() <= at)
            Enter(running, spans[nextSpan++], sources);
        if (SampleRunning(running, t, point))
            merged.push_back(point);
    }
}

// A folder starts with its earliest merged segment, so a folder merged in part starts where
// its merged segments do. Start times, each with the smallest folder id that starts then.
std::map<Time, int> FolderStarts(const std::vector<Span>& spans)
{
    std::map<int, Time> starts;
    for (const Span& span : spans) {
        const auto found = starts.emplace(span.folder, span.first);
        if (span.first < found.first->second)
            found.first->second = span.first;
    }
    std::map<Time, int> byTime;
    for (const auto& folder : starts)
        byTime.emplace(folder.second, folder.first);
    return byTime;
}

void AppendText(std::wstring& to, const std::wstring& text, const wchar_t* separator)
{
    to = to.empty() ? text : to + separator + text;
}

std::vector<FolderGroup> GroupFolders(const std::map<Time, int>& folderStarts,
                                      const TrackTreeReaderI& reader)
{
    std::vector<FolderGroup> groups;
    for (const auto& start : folderStarts) {
        TrackInfo::Folder record;
        reader.GetFolder(start.second, record);
        if (groups.empty()) {
            groups.push_back(FolderGroup{record, start.first});
            continue;
        }
        FolderGroup& group = groups.back();
        if (record.name != group.record.name) {
            if (!(start.first - group.start < TimeSpan(TimeSpan::Minutes, 1))) {
                groups.push_back(FolderGroup{record, start.first});
                continue;
            }
            AppendText(group.record.name, record.name, L" / ");
        }
        if (record.desc != group.record.desc)
            AppendText(group.record.desc, record.desc, L"\n");
    }
    return groups;
}

// A segment of the result starts at each first time of the spans, sorted, named after the
// smallest id that starts then.
void BuildRecords(MergePlan& plan, const std::vector<Span>& spans, const TrackTreeReaderI& reader)
{
    plan.records.reserve(2 * spans.size());
    plan.segments.reserve(spans.size());
    for (const FolderGroup& group : GroupFolders(FolderStarts(spans), reader)) {
        plan.records.push_back(
            {MergePlan::FOLDER, static_cast<int>(plan.folders.size()), group.start});
        plan.folders.push_back(group.record);
    }
    for (size_t i = 0; i < spans.size(); ++i) {
        if (i > 0 && spans[i].first == spans[i - 1].first)
            continue;
        TrackInfo::Segment record;
        reader.GetSegment(spans[i].id, record);
        plan.records.push_back(
            {MergePlan::SEGMENT, static_cast<int>(plan.segments.size()), spans[i].first});
        plan.segments.push_back(record);
    }
    std::stable_sort(plan.records.begin(), plan.records.end(),
                     [](const MergePlan::Record& a, const MergePlan::Record& b) {
                         return a.start < b.start || (a.start == b.start && a.kind < b.kind);
                     });
}

}  // namespace

std::unique_ptr<MergePlan> MergeTracks(const std::vector<int>& ids)
{
    return MergeTracks(ids, TrackTreeHolder::Instance());
}

std::unique_ptr<MergePlan> MergeTracks(const std::vector<int>& ids, const TrackTreeHolder& holder)
{
    auto plan = std::make_unique<MergePlan>();
    const TrackTreeReaderI& reader = *holder.GetReader();
    const TrackTreeAlg alg(&reader);
    const std::vector<TrackTreeElemShort> segments = SegmentsBelow(ids, alg);
    Sources sources;
    sources.cursors.reserve(segments.size());
    for (const TrackTreeElemShort& segment : segments) {
        if (const boost::shared_ptr<TrackI> track = holder.GetTrack(segment.id)) {
            sources.validPoints += track->GetNav().GetValidCount();
            Collect(*plan, segment, *track, sources);
        }
    }
    std::stable_sort(sources.spans.begin(), sources.spans.end(),
                     [](const Span& a, const Span& b) { return a.first < b.first; });
    MergePoints(*plan, sources);
    BuildRecords(*plan, sources.spans, reader);
    return plan;
}
