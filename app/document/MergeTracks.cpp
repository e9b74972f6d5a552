/*
 * Merges the segments under the given tree nodes into one sequence of points, and lists their
 * folders and segments by start time. Collect takes a cursor, a span and the times of each
 * segment; MergePoints then walks the distinct times and makes one point from the segments running
 * at each. CollectFolders must run before BuildRecords, which turns the folder starts into
 * records. The plan holds the results as well as the cursors that the merge moves.
 */
#include "app/document/MergeTracks.h"

#include <algorithm>
#include <set>

#include "app/document/MergeTracksTimes.h"
#include "app/document/TrackTreeHolder.h"
#include "trackbase/TrackTreeAlg.h"

namespace {

// Source segments from their first to their last valid time.
struct Span
{
    Time first;
    Time last;
    int id;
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

// Adds the segment's cursor, times and span; false when it has no valid point.
bool Collect(MergePlan& plan, int id, const boost::shared_ptr<TrackI>& track,
             MergeTracksTimes& times, std::vector<Span>& spans)
{
    const TrackPtNavI& nav = track->GetNav();
    const int first = nav.GetFirstValid();
    const int last = nav.GetLastValid();
    Span span{Time(), Time(), id};
    // Nothing has been added to the plan or the times up to here, so a segment refused at this
    // check leaves no trace in the result.
    if (first < 0 || !TimeOf(*track, first, span.first) || !TimeOf(*track, last, span.last))
        return false;
    plan.segmentStarts.emplace(span.first, id);
    times.Add(track->GetTrackData().points, first, last);
    plan.cursors.emplace(id, SegmentCursor(track));
    spans.push_back(span);
    plan.merged->paramsValidity |= track->GetTrackData().paramsValidity;
    return true;
}

// The mean of the samples; one exact sample alone is kept whole, made valid.
TrackPoint Combine(const std::vector<TrackPoint>& kept, bool onlyExact, const Time& t)
{
    // kept must not be empty, as the mean divides by its size. A lone exact sample keeps its other
    // fields too, while a mean carries only a position and the time: x values 1 and 3 give x = 2.
    if (kept.size() == 1 && onlyExact) {
        TrackPoint point = kept.front();
        point.SetValid();
        return point;
    }
    TVector3<double> sum(0, 0, 0);
    for (const TrackPoint& p : kept)
        sum += p.position;
    return TrackPoint(sum * (1.0 / kept.size()), t);
}

// A segment that runs at the time being merged, in segment id order: the samples are summed
// in that order.
struct Running
{
    int id;
    Time last;
    SegmentCursor* cursor;
};

void Enter(std::vector<Running>& running, const Span& span, MergePlan& plan)
{
    // The pointer stays good through the merge because cursors are added only in Collect, before
    // any segment enters. at() finds one for each span, since Collect stores the two together.
    const Running entry{span.id, span.last, &plan.cursors.at(span.id)};
    // Ids 2 and 7 running and 5 entering give 2, 5, 7. Floating-point sums can differ with the
    // order of their terms, so a fixed order keeps the result independent of which segment started
    // first.
    running.insert(std::upper_bound(running.begin(), running.end(), entry,
                                    [](const Running& a, const Running& b) { return a.id < b.id; }),
                   entry);
}

// Samples only the segments running at each time: every cursor moves forward once. capacity
// is the count of valid source points, which no merge exceeds, so the points never move.
void MergePoints(MergePlan& plan, std::vector<Span>& spans, MergeTracksTimes& times,
                 size_t capacity)
{
    // Ordered by start, the spans can be let in by one index that only moves forward.
    std::stable_sort(spans.begin(), spans.end(),
                     [](const Span& a, const Span& b) { return a.first < b.first; });
    std::vector<TrackPoint>& merged = plan.merged->points;
    plan.merged->ReservePoints(capacity);
    std::vector<Running> running;
    size_t nextSpan = 0;
    std::vector<TrackPoint> kept;
    Time t;
    for (MergeTracksTimes::Step step; (step = times.Next(t)) != MergeTracksTimes::END;) {
        if (step == MergeTracksTimes::START_OVER) {
            // Starting over has to undo everything together: the points made, the running list,
            // the span index and the cursors. A cursor left where it was could not give the
            // earlier times again.
            merged.clear();
            running.clear();
            nextSpan = 0;
            for (auto& cursor : plan.cursors)
                cursor.second.Reset();
            continue;
        }
        const double at = t.GetAbsSeconds();
        // Segments are let in before sampling, so one that starts exactly at this time gives its
        // first point to it.
        while (nextSpan < spans.size() && spans[nextSpan].first.GetAbsSeconds() <= at)
            Enter(running, spans[nextSpan++], plan);
        kept.clear();
        bool exact = false;
        // Segments that go on are moved to the front of the list in their old order, and the rest
        // is cut off after the loop.
        size_t stay = 0;
        for (const Running& segment : running) {
            TrackPoint sample;
            bool sampleExact = false;
            if (segment.cursor->Sample(t, sample, sampleExact) &&
                sample.time.GetAbsSeconds() == at) {
                kept.push_back(sample);
                // Holds the flag of the last kept sample. Combine reads it only when one sample
                // was kept, and then it is that sample's own.
                exact = sampleExact;
            }
            // Checked after sampling, so the last point still counts: a segment from 10 s to 20 s
            // is sampled at 20 s, then dropped, and is not looked at for 25 s.
            if (!(segment.last.GetAbsSeconds() <= at))
                running[stay++] = segment;
        }
        running.resize(stay);
        if (!kept.empty())
            merged.push_back(Combine(kept, exact, t));
    }
}

// A folder starts with its earliest merged segment, so a folder merged in part starts where
// its merged segments do.
void CollectFolders(MergePlan& plan, const std::vector<Span>& spans, const TrackTreeAlg& alg)
{
    std::map<int, Time> starts;
    for (const Span& span : spans) {
        // emplace leaves an existing entry alone, so the check below lowers it where needed: spans
        // of one folder starting at 10:05 and 10:00 give 10:00.
        const auto found = starts.emplace(alg.GetParent(span.id), span.first);
        if (span.first < found.first->second)
            found.first->second = span.first;
    }
    for (const auto& folder : starts)
        plan.folderStarts.emplace(folder.second, folder.first);
}

void AppendText(std::wstring& to, const std::wstring& text, const wchar_t* separator)
{
    to = to.empty() ? text : to + separator + text;
}

// Compares each folder with the last group only. The same name joins it however late it starts;
// another name joins only when it starts less than a minute after the group did. "A" at 10:00:00
// and "B" at 10:00:40 become "A / B", while "C" at 10:01:10 opens a new group.
std::vector<FolderGroup> GroupFolders(const MergePlan& plan, const TrackTreeReaderI& reader)
{
    std::vector<FolderGroup> groups;
    for (const auto& start : plan.folderStarts) {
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
        // Reached by folders of the same name as well, so a differing description is kept on a
        // line of its own.
        if (record.desc != group.record.desc)
            AppendText(group.record.desc, record.desc, L"\n");
    }
    return groups;
}

void BuildRecords(MergePlan& plan, const TrackTreeReaderI& reader)
{
    for (const FolderGroup& group : GroupFolders(plan, reader)) {
        // A record refers to its folder or segment by index in the list of its kind. The size is
        // read before the push, which makes it the index of the element about to be added.
        plan.records.push_back(
            {MergePlan::FOLDER, static_cast<int>(plan.folders.size()), group.start});
        plan.folders.push_back(group.record);
    }
    for (const auto& start : plan.segmentStarts) {
        TrackInfo::Segment record;
        reader.GetSegment(start.second, record);
        plan.records.push_back(
            {MergePlan::SEGMENT, static_cast<int>(plan.segments.size()), start.first});
        plan.segments.push_back(record);
    }
    // On equal starts the order of the kind values decides; two records of one kind and start stay
    // in the order they were added.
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
    std::vector<int> segments;
    alg.GetSubsegmentIds(ids, segments);
    std::vector<Span> spans;
    MergeTracksTimes times;
    size_t points = 0;
    for (int id : segments) {
        // An id without a track object is passed over.
        if (const boost::shared_ptr<TrackI> track = holder.GetTrack(id)) {
            // The sum is the capacity MergePoints reserves. Times shared by several segments make
            // the merge shorter than this: 100 and 80 points with 30 times in common give at most
            // 150.
            points += track->GetNav().GetValidCount();
            // The times keep referring to the track's own points after this pointer is gone; the
            // cursor stored in the plan is what keeps the track alive. A false result needs no
            // handling, the segment is just left out.
            Collect(*plan, id, track, times, spans);
        }
    }
    CollectFolders(*plan, spans, alg);
    MergePoints(*plan, spans, times, points);
    BuildRecords(*plan, reader);
    return plan;
}
