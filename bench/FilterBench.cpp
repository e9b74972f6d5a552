// The automatic filters at scale, on seeded tracks (1 s, 5 m/s, 3 m jitter, one 0.2-15 km
// spike in every 200 points): 100,000 points, and 1,000,000 as ten copies of them end to end,
// so that the local filter's refinement takes as many passes on both (the "passes" counter).
// Cases: spikes on one segment; local inconsistencies on one segment, on a file of 1,000
// segments and on one continuous noisy walk of each size (its "same_marks" counter says whether
// it marked exactly what the filter marked before its passes were made incremental); deleting the
// filtered points of one segment and restoring them; the filter by value with a speed limit that
// rejects about 1 % of one segment; stop scoring of one segment; resetting the times of a file of
// 1,000 segments (what 32908 does after its question) and shifting them by an hour (32907 with its
// dialog answered). The point count is each case's last argument. What a run works on is built,
// and what the run before left is freed, while the clock stands: freeing a million points is no
// part of a filter.
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include "app/document/bus/CommandWork.h"
#include "app/document/bus/GEventNotifyI.h"
#include "app/document/model/Track.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "app/filters/FilterCommandsUiI.h"
#include "app/filters/FilterManager.h"
#include "app/filters/LocalFilterSet.h"
#include "app/filters/LocalInconsistencyFilter.h"
#include "app/filters/ResetTimeUiImpl.h"
#include "app/filters/SetTimeValues.h"
#include "app/filters/TimestampCommands.h"
#include "app/filters/tests/SeededTracks.h"

namespace {

constexpr int BASE_POINTS = 100000;

// Made once per size: the benchmarks copy them before each run.
const std::vector<TrackPoint>& Points(int count)
{
    static std::map<int, std::vector<TrackPoint>> made;
    std::vector<TrackPoint>& points = made[count];
    if (points.empty()) {
        const std::vector<TrackPoint> base = SeededTracks::Walk(26, BASE_POINTS);
        points = SeededTracks::Repeat(base, count / BASE_POINTS);
    }
    return points;
}

boost::shared_ptr<Track> SegmentOf(const std::vector<TrackPoint>& points)
{
    auto data = boost::make_shared<TrackData>();
    data->points = points;
    return boost::make_shared<Track>(data, -1, -1);
}

// The points cut into a file of equal segments, merged into the holder; returns the file.
int MergeFile(TrackTreeHolder& holder, const std::vector<TrackPoint>& points, int segments)
{
    TrackTree tree;
    TrackDataSetImpl data;
    const boost::shared_ptr<TrackTreeCreatorI> creator = tree.GetCreator();
    const int file = creator->AddFile(TrackInfo::WholeFile());
    const size_t each = points.size() / segments;
    for (int s = 0; s < segments; ++s) {
        auto segment = boost::make_shared<TrackData>();
        segment->points.assign(points.begin() + s * each, points.begin() + (s + 1) * each);
        data.Add(creator->AddSegment(TrackInfo::Segment(), file, -1), segment);
    }
    return holder.AddFile(*tree.GetReader(), data).front();
}

void Removed(benchmark::State& state, int valid, int after)
{
    state.counters["removed"] = valid - after;
}

void FilterSpikes(benchmark::State& state)
{
    TrackTreeHolder holder;
    boost::shared_ptr<Track> track;
    for (auto _ : state) {
        state.PauseTiming();
        track.reset();
        track = SegmentOf(Points(state.range(0)));
        state.ResumeTiming();
        FilterManager(holder).FilterSpikes(track);
        state.PauseTiming();
        Removed(state, state.range(0), track->GetNav().GetValidCount());
        state.ResumeTiming();
    }
}

// What FilterLocalInconsistencies does, with the passes counted.
void RunLocal(benchmark::State& state, TrackTreeHolder& holder,
              const boost::shared_ptr<TrackI>& track)
{
    LocalFilterSet set(*track);
    LocalInconsistencyFilter filter(set);
    filter.Run(0);
    const FilterManager manager(holder);
    manager.Apply(manager.TargetOf(track), set);
    state.counters["passes"] = filter.GetRefinementPasses();
}

void FilterLocalSegment(benchmark::State& state)
{
    TrackTreeHolder holder;
    boost::shared_ptr<Track> track;
    for (auto _ : state) {
        state.PauseTiming();
        track.reset();
        track = SegmentOf(Points(state.range(0)));
        state.ResumeTiming();
        RunLocal(state, holder, track);
        state.PauseTiming();
        Removed(state, state.range(0), track->GetNav().GetValidCount());
        state.ResumeTiming();
    }
}

void FilterLocalFile(benchmark::State& state)
{
    std::unique_ptr<TrackTreeHolder> holder;
    for (auto _ : state) {
        state.PauseTiming();
        holder = std::make_unique<TrackTreeHolder>();
        const boost::shared_ptr<TrackI> file =
            holder->GetTrack(MergeFile(*holder, Points(state.range(0)), 1000));
        state.ResumeTiming();
        RunLocal(state, *holder, file);
        state.PauseTiming();
        Removed(state, state.range(0), file->GetNav().GetValidCount());
        state.ResumeTiming();
    }
}

// One continuous noisy walk of that many points (not copies of a shorter one), so that the
// refinement's passes are set by the worst spot of the whole track.
const std::vector<TrackPoint>& ContinuousPoints(int count)
{
    static std::map<int, std::vector<TrackPoint>> made;
    std::vector<TrackPoint>& points = made[count];
    if (points.empty())
        points = SeededTracks::Walk(26, count);
    return points;
}

// Every point's status after a run, as one number: which points are marked, with what reason
// and what penalty.
std::uint64_t MarksDigest(const TrackI& track)
{
    std::uint64_t digest = 1469598103934665603ull;
    TrackPoint point;
    for (int i = 0; i < track.GetPointCount(); ++i) {
        track.GetPoint(i, point);
        for (const long long value : {static_cast<long long>(point.IsValid()),
                                      static_cast<long long>(point.GetFilterReason()),
                                      static_cast<long long>(point.GetPenalty())})
            digest = (digest ^ static_cast<std::uint64_t>(value)) * 1099511628211ull;
    }
    return digest;
}

// The digests of the continuous walks' marks as the filter gives them when every pass looks at
// every record (LocalFilterSet::PassState::incremental off): the faster filter must mark the
// very same points.
const std::map<int, std::uint64_t> REFERENCE_MARKS = {{100000, 8588194614029172388ull},
                                                      {1000000, 8844443371632861220ull}};

void FilterLocalNoisyTrack(benchmark::State& state)
{
    TrackTreeHolder holder;
    const int count = static_cast<int>(state.range(0));
    boost::shared_ptr<Track> track;
    for (auto _ : state) {
        state.PauseTiming();
        track.reset();
        track = SegmentOf(ContinuousPoints(count));
        state.ResumeTiming();
        RunLocal(state, holder, track);
        state.PauseTiming();
        Removed(state, count, track->GetNav().GetValidCount());
        const std::uint64_t digest = MarksDigest(*track);
        const auto reference = REFERENCE_MARKS.find(count);
        state.counters["same_marks"] =
            reference != REFERENCE_MARKS.end() && reference->second == digest;
        std::fprintf(stderr, "FilterLocalNoisyTrack/%d marks digest %llu\n", count,
                     static_cast<unsigned long long>(digest));
        state.ResumeTiming();
    }
}

// A segment of that many points whose spikes are filtered.
boost::shared_ptr<Track> SpikedSegment(TrackTreeHolder& holder, int points)
{
    const boost::shared_ptr<Track> track = SegmentOf(Points(points));
    FilterManager(holder).FilterSpikes(track);
    return track;
}

void DeleteFiltered(benchmark::State& state)
{
    TrackTreeHolder holder;
    boost::shared_ptr<Track> track;
    for (auto _ : state) {
        state.PauseTiming();
        track.reset();
        track = SpikedSegment(holder, state.range(0));
        state.ResumeTiming();
        state.counters["removed"] = track->DeleteFilteredPoints();
    }
}

void RestoreFiltered(benchmark::State& state)
{
    TrackTreeHolder holder;
    int restored = 0;
    boost::shared_ptr<Track> track;
    for (auto _ : state) {
        state.PauseTiming();
        track.reset();
        track = SpikedSegment(holder, state.range(0));
        restored = -track->GetNav().GetValidCount();
        state.ResumeTiming();
        track->RestoreFilteredPoints();
        restored += track->GetNav().GetValidCount();
    }
    state.counters["restored"] = restored;
}

void FilterByValue(benchmark::State& state)
{
    TrackTreeHolder holder;
    const auto filter = boost::make_shared<ParameterFilterImpl>();
    MakeBasicFilter(filter->GetFilters(), 107, 40, 7);
    const Filter::PointTest test = [filter](const TrackI& track) { return filter->Test(track); };
    boost::shared_ptr<Track> track;
    for (auto _ : state) {
        state.PauseTiming();
        track.reset();
        track = SegmentOf(Points(state.range(0)));
        state.ResumeTiming();
        FilterManager(holder).FilterPoints(test, track);
        state.PauseTiming();
        Removed(state, state.range(0), track->GetNav().GetValidCount());
        state.ResumeTiming();
    }
}

void ScoreStops(benchmark::State& state)
{
    TrackTreeHolder holder;
    boost::shared_ptr<Track> track;
    for (auto _ : state) {
        state.PauseTiming();
        track.reset();
        track = SegmentOf(Points(state.range(0)));
        state.ResumeTiming();
        FilterManager(holder).ScoreStops(track);
        state.PauseTiming();
        Removed(state, state.range(0), track->GetNav().GetValidCount());
        state.ResumeTiming();
    }
}

// Every time is there, so the reset never asks.
struct NoDialog : SetTimeUiI
{
    bool AskSetTime(SetTimeRequest&) override { return false; }
};

void ResetFileTimes(benchmark::State& state)
{
    NoDialog ui;
    std::unique_ptr<TrackTreeHolder> holder;
    for (auto _ : state) {
        state.PauseTiming();
        holder = std::make_unique<TrackTreeHolder>();
        const int fileId = MergeFile(*holder, Points(state.range(0)), 1000);
        const boost::shared_ptr<TrackI> file = holder->GetTrack(fileId);
        state.ResumeTiming();
        MakeResetTimeUi(file->GetTrackDataI(), ui)->Run(true);
        std::vector<int> segments;
        TrackTreeAlg(holder->GetReader().get()).GetSubsegmentIds(fileId, segments);
        for (int segment : segments)
            holder->GetTrack(segment)->Update(true);
        holder->RelinkFiles({fileId}, false);
    }
}

// The "Shift Time" dialog answered an hour later; the rest is never asked.
struct ShiftDialog : FilterCommandsUiI
{
    bool AskSetTime(SetTimeRequest&) override { return false; }
    bool AskValueFilters(std::vector<ValueFilterRows::Record>&) override { return false; }
    bool AskShiftStart(Time& localStart) override
    {
        localStart += TimeSpan(1, 0, 0);
        return true;
    }
    int AddFile(const TrackTreeReaderI&, const TrackDataSetI&, const std::wstring&,
                const PreparedFile*) override
    {
        return -1;
    }
};

struct NoBus : GEventNotifyI
{
    void Notify(int) override {}
    void NotifyData(const boost::shared_ptr<TrackTreeChangesI>&) override {}
    void NotifyInt(int) override {}
    void NotifyPair(int, int, int) override {}
};

// The command on the program's document and selection, as the menu runs it.
void ShiftFileTimes(benchmark::State& state)
{
    ShiftDialog dialog;
    NoBus bus;
    TrackTreeHolder& holder = TrackTreeHolder::Instance();
    TracksStateHolderImpl& tracks = TracksStateHolderImpl::Instance();
    CommandWork work(BackgroundWork::Instance());
    TimestampCommands commands(holder, tracks.GetTracksState(), bus, work);
    for (auto _ : state) {
        state.PauseTiming();
        const int fileId = MergeFile(holder, Points(state.range(0)), 1000);
        tracks.SetActiveTracks({fileId}, fileId);
        state.ResumeTiming();
        commands.ShiftTimes(dialog);
        BackgroundWork::Instance().Wait();
        state.PauseTiming();
        const TrackPoint& first = holder.GetTrack(fileId)->GetTrackDataI().GetTrackPoint(0);
        state.counters["shift_s"] =
            (first.time - Points(state.range(0)).front().time).GetInSeconds();
        std::vector<int> removed;
        holder.RemoveNode(fileId, removed);
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(FilterByValue)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(ScoreStops)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(ResetFileTimes)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(FilterSpikes)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(FilterLocalSegment)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(FilterLocalFile)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(FilterLocalNoisyTrack)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(DeleteFiltered)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(RestoreFiltered)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(ShiftFileTimes)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
