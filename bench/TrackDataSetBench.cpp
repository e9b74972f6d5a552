/*
 * Times reading a million track points through the set's global index, with all points in one
 * track and with them spread over 1,000 tracks, so that the two results show what the number of
 * tracks costs. The set is built before the timed loop and only read inside it.
 */
#include <benchmark/benchmark.h>

#include "trackbase/TrackDataSetImpl.h"

namespace {

constexpr int TOTAL_POINTS = 1000000;

TrackDataSetImpl MakeSet(int tracks)
{
    TrackDataSetImpl set;
    // 1,000 tracks get 1,000 points each; a count that does not divide the total evenly would give
    // a slightly smaller set.
    const int perTrack = TOTAL_POINTS / tracks;
    for (int id = 1; id <= tracks; ++id) {
        boost::shared_ptr<TrackData> data(new TrackData());
        data->points.resize(perTrack);
        for (int i = 0; i < perTrack; ++i)
            data->points[i].position.x = i;
        set.Add(id, data);
    }
    return set;
}

// Reads every point of a million-point set once, by global index.
void ReadEveryPointByGlobalIndex(benchmark::State& state)
{
    const TrackDataSetImpl set = MakeSet(static_cast<int>(state.range(0)));
    const TrackDataI& sequence = set.GetTrackDataI();
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < sequence.GetPointCount(); ++i)
            sum += sequence.GetTrackPoint(i).position.x;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * set.GetPointCount());
}

BENCHMARK(ReadEveryPointByGlobalIndex)
    ->ArgName("tracks")
    ->Arg(1)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
