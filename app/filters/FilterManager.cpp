/*
 * Searches a track for points to filter and hands back a function that writes the result. TargetOf
 * gathers the track's segments with their start indices, a search yields pairs of index and
 * reason, SegmentMarks splits them by segment and prepares the updates, and calling the returned
 * marks puts these in place and relinks the file. The points must not change between TargetOf and
 * the marks, because indices and prepared updates refer to them as searched. FindDiagnosticTracks
 * differs: its marks add new files and leave the track alone.
 */
#include "app/filters/FilterManager.h"

#include <algorithm>
#include <memory>

#include "app/document/model/PreparedFile.h"
#include "app/document/model/Track.h"
#include "app/document/model/TrackFileBuilder.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/filters/DiagnosticTracks.h"
#include "app/filters/LocalFilterSet.h"
#include "app/filters/LocalInconsistencyFilter.h"
#include "app/filters/PointFilterRun.h"
#include "app/filters/SpikeFilter.h"
#include "app/filters/StopScoring.h"
#include "core/HugePages.h"

namespace {

// A point's index, then its reason or penalty; sorting the pairs thus orders them by point.
typedef std::vector<std::pair<int, int>> IndexValues;

// Stands for a search without a result, so callers can call the marks without testing them.
void Nothing() {}

struct SegmentUpdate
{
    boost::shared_ptr<Track> segment;
    std::shared_ptr<Track::Marks> marks;
};

// The values from..to of the sorted list whose index lies in first..end-1, in the segment's own
// indices. A segment that takes the whole list from the track's first point takes it as it is.
IndexValues Local(IndexValues& values, size_t from, size_t to, int first)
{
    // An empty range asks nothing of the list, which an earlier segment may have taken.
    if (from == to)
        return {};
    // Moving saves a copy and leaves the list empty. Later segments then come with from == to,
    // since the cursors in PrepareSegments already stand past its end.
    if (from == 0 && to == values.size() && first == 0)
        return std::move(values);
    IndexValues local(values.begin() + from, values.begin() + to);
    // With first = 100, an entry (120, 7) becomes (20, 7).
    for (auto& value : local)
        value.first -= first;
    return local;
}

// The marks of the segments that the reasons and penalties (by index in the target's index
// space) fall into, made ready with what they change.
std::vector<SegmentUpdate> PrepareSegments(const FilterManager::Target& target, IndexValues reasons,
                                           IndexValues penalties)
{
    // Penalties come in the order of the points already.
    for (IndexValues* values : {&reasons, &penalties}) {
        // The cursors below walk each list once, so it must be ascending; the test saves sorting a
        // list that already is.
        if (!std::is_sorted(values->begin(), values->end()))
            std::sort(values->begin(), values->end());
    }
    std::vector<SegmentUpdate> updates;
    size_t reason = 0, penalty = 0;
    for (const auto& place : target.segments) {
        const int first = place.second;
        const int end = first + place.first->GetPointCount();
        const size_t reasonsFrom = reason, penaltiesFrom = penalty;
        // Both cursors move forward only, which relies on target.segments being in the order of
        // their starts. Segments of 100 and 50 points end at 100 and 150, so index 120 is left for
        // the second one.
        while (reason < reasons.size() && reasons[reason].first < end)
            ++reason;
        while (penalty < penalties.size() && penalties[penalty].first < end)
            ++penalty;
        if (reason == reasonsFrom && penalty == penaltiesFrom)
            continue;
        updates.push_back({place.first, place.first->PrepareMarks(
                                            Local(reasons, reasonsFrom, reason, first),
                                            Local(penalties, penaltiesFrom, penalty, first))});
    }
    return updates;
}

}  // namespace

FilterManager::FilterManager(TrackTreeHolder& holder) : m_holder(holder) {}

FilterManager::Target FilterManager::TargetOf(const boost::shared_ptr<TrackI>& track) const
{
    Target target{track, {}};
    if (!track)
        return target;
    std::vector<int> ids;
    // The holder must give back this very object. Otherwise the track counts as outside the
    // document, whatever id it carries, and takes the path for empty ids below.
    if (track->GetId() >= 0 && m_holder.GetTrack(track->GetId()) == track)
        TrackTreeAlg(m_holder.GetReader().get()).GetSubsegmentIds(track->GetId(), ids);
    int first = 0;
    for (int id : ids) {
        if (const auto segment = boost::dynamic_pointer_cast<Track>(m_holder.GetTrack(id))) {
            target.segments.emplace_back(segment, first);
            first += segment->GetPointCount();
        }
    }
    if (ids.empty()) {
        if (const auto segment = boost::dynamic_pointer_cast<Track>(track))
            target.segments.emplace_back(segment, 0);
    }
    // Whole values, which no frame tick touches while a search elsewhere reads them.
    for (const auto& segment : target.segments)
        segment.first->CompletePending();
    return target;
}

FilterManager::Marks FilterManager::SegmentMarks(const Target& target, IndexValues reasons,
                                                 IndexValues penalties) const
{
    // Without a single reason the penalties are dropped as well.
    if (reasons.empty())
        return Nothing;
    // Shared, so that copies of the returned function work on the same prepared updates.
    const auto updates = std::make_shared<std::vector<SegmentUpdate>>(
        PrepareSegments(target, std::move(reasons), std::move(penalties)));
    const boost::shared_ptr<TrackI> track = target.track;
    // The segments take their marks first, since the track's own update and the relink build on
    // them. front() is read only when there is exactly one update.
    return [this, updates, track] {
        for (SegmentUpdate& update : *updates)
            update.segment->TakeMarks(*update.marks);
        // On a file or folder this renews the sums over its members.
        if (updates->size() != 1 || updates->front().segment != track)
            track->Update(true);
        // Tested again here, as the marks may run well after the search, and a track outside the
        // document has nothing to relink in the holder.
        if (track->GetId() >= 0 && m_holder.GetTrack(track->GetId()) == track)
            m_holder.RelinkTrackFile(track->GetId());
    };
}

FilterManager::Marks FilterManager::FindSpikes(const Target& target) const
{
    if (!target.track)
        return Nothing;
    return SegmentMarks(target, SpikeFilter::Find(*target.track), {});
}

FilterManager::Marks FilterManager::FindLocalInconsistencies(const Target& target, int tolerance,
                                                             const Progress& progress) const
{
    if (!target.track)
        return Nothing;
    LocalFilterSet set(*target.track);
    // A run that returns false, or that removes no point of the track, leaves nothing to write.
    if (!LocalInconsistencyFilter(set).Run(tolerance, progress) || !set.RemovedTrackPoints())
        return Nothing;
    IndexValues reasons, penalties;
    Changes(set, reasons, penalties);
    return SegmentMarks(target, std::move(reasons), std::move(penalties));
}

FilterManager::Marks FilterManager::FindPoints(const Filter::PointTest& test, const Target& target,
                                               const Progress& progress) const
{
    if (!target.track || !test)
        return Nothing;
    bool stopped = false;
    const auto report = [&](double fraction) {
        stopped = progress && !progress(fraction);
        return !stopped;
    };
    const PointFilterRun::Marks marks = PointFilterRun::Find(test, *target.track, report);
    // The marks of a stopped run may cover just a part of the track, so they are thrown away.
    return stopped ? Nothing : SegmentMarks(target, marks, {});
}

FilterManager::Marks FilterManager::FindStops(const Target& target) const
{
    if (!target.track)
        return Nothing;
    return SegmentMarks(target, StopScoring::Find(*target.track), {});
}

FilterManager::Marks FilterManager::FindDiagnosticTracks(const Target& target,
                                                         const FileAdder& addFile) const
{
    if (!target.track)
        return Nothing;
    struct Built
    {
        std::wstring name;
        std::shared_ptr<TrackFileBuilder> builder;
        // The tracks are as long as the one searched: their values are calculated here, off the
        // window's thread, rather than when they enter.
        std::shared_ptr<PreparedFile> prepared;
    };
    // Shared with the marks below: addFile gets references to a builder's reader and data set, so
    // the builders must live until the marks have run.
    auto built = std::make_shared<std::vector<Built>>();
    for (const DiagnosticTracks::Result& result : DiagnosticTracks::Make(*target.track)) {
        auto builder = std::make_shared<TrackFileBuilder>();
        // BuildTree is tried only once SetTrackData has succeeded. A result that fails a step is
        // skipped, and the others still go in.
        if (result.records.empty() ||
            !builder->SetTrackData(*DiagnosticTracks::ToTrackData(result.records), result.name) ||
            !builder->BuildTree())
            continue;
        std::shared_ptr<PreparedFile> prepared = PreparedFile::Prepare(
            *builder->GetReader(), *builder->GetDataSet(), TFT_GPX, [] { return false; });
        built->push_back({result.name, builder, std::move(prepared)});
    }
    return [built, addFile] {
        for (const Built& file : *built)
            addFile(*file.builder->GetReader(), *file.builder->GetDataSet(), file.name,
                    file.prepared.get());
    };
}

// Search and marks in one go on the calling thread; a null track ends in marks that do nothing.
void FilterManager::FilterSpikes(const boost::shared_ptr<TrackI>& track) const
{
    FindSpikes(TargetOf(track))();
}

void FilterManager::FilterLocalInconsistencies(const boost::shared_ptr<TrackI>& track,
                                               int tolerance) const
{
    FindLocalInconsistencies(TargetOf(track), tolerance)();
}

void FilterManager::FilterPoints(const Filter::PointTest& test,
                                 const boost::shared_ptr<TrackI>& track) const
{
    FindPoints(test, TargetOf(track))();
}

void FilterManager::ScoreStops(const boost::shared_ptr<TrackI>& track) const
{
    FindStops(TargetOf(track))();
}

void FilterManager::Apply(const Target& target, const LocalFilterSet& set) const
{
    if (!set.RemovedTrackPoints())
        return;
    IndexValues reasons, penalties;
    Changes(set, reasons, penalties);
    SegmentMarks(target, std::move(reasons), std::move(penalties))();
}

void FilterManager::Changes(const LocalFilterSet& set, IndexValues& reasons, IndexValues& penalties)
{
    for (const auto& removed : set.removed) {
        // An entry with a negative index stands for no point of the track.
        if (removed.first >= 0)
            reasons.push_back(removed);
    }
    // Room for all records is the most that can be needed, as those with a negative index are left
    // out.
    ReserveHuge(penalties, set.records.size());
    for (const PointRecord& record : set.records) {
        if (record.index >= 0)
            penalties.emplace_back(record.index, record.score);
    }
}
