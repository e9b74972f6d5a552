// Track objects at scale: a full update of one large segment (in time order, and with 1 % of
// the times out of order), and reading a file of many segments by global index against reading
// the same points through the segments. Prints the memory a point costs after a full update.
#include <malloc.h>

#include <random>

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include "app/document/model/Track.h"
#include "app/document/model/TrackX.h"

namespace {

// A ride of n points a second apart, with every hundredth time moved back when shuffled.
boost::shared_ptr<TrackData> MakeRide(int n, bool shuffled)
{
    std::mt19937 random(42);
    std::uniform_real_distribution<double> step(-0.0002, 0.0003);
    std::uniform_int_distribution<int> back(2, 600);
    auto data = boost::make_shared<TrackData>();
    data->points.reserve(n);
    double lon = 11.5, lat = 48.1;
    const double start = Time(2024, 5, 1, 8, 0, 0, 0).GetAbsSeconds();
    for (int i = 0; i < n; ++i) {
        lon += step(random);
        lat += step(random);
        double seconds = start + i;
        if (shuffled && i % 100 == 50)
            seconds -= back(random);
        data->points.emplace_back(TVector3<double>(lon, lat, 500 + i % 50),
                                  Time::TimeSeconds(seconds));
    }
    return data;
}

// Bytes allocated, small blocks and mapped ones alike.
size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void FullUpdate(benchmark::State& state, bool shuffled)
{
    const int n = static_cast<int>(state.range(0));
    const size_t heapBefore = HeapInUse();
    const boost::shared_ptr<TrackData> data = MakeRide(n, shuffled);
    Track track(data, 1, 1);
    track.Update(true);
    state.counters["bytes_per_point"] =
        static_cast<double>(HeapInUse() - heapBefore) / static_cast<double>(n);
    state.counters["filtered"] = track.GetNav().GetFilteredCount();
    for (auto _ : state) {
        state.PauseTiming();
        for (TrackPoint& point : data->points)
            point.SetValid();
        state.ResumeTiming();
        track.Update(true);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void FullUpdateInOrder(benchmark::State& state)
{
    FullUpdate(state, false);
}

void FullUpdateOnePercentOutOfOrder(benchmark::State& state)
{
    FullUpdate(state, true);
}

constexpr int FILE_POINTS = 1000000;
constexpr int FILE_SEGMENTS = 1000;

// One file of equal segments, each a track object of its own.
struct ManySegments
{
    ManySegments() : file(boost::make_shared<TrackX>(1, 1))
    {
        const boost::shared_ptr<TrackData> ride = MakeRide(FILE_POINTS, false);
        const int perSegment = FILE_POINTS / FILE_SEGMENTS;
        for (int s = 0; s < FILE_SEGMENTS; ++s) {
            auto data = boost::make_shared<TrackData>();
            data->points.assign(ride->points.begin() + s * perSegment,
                                ride->points.begin() + (s + 1) * perSegment);
            segments.push_back(boost::make_shared<Track>(data, s + 2, 1));
            file->AddMember(segments.back());
        }
        file->Update(true);
        file->SetStartIndex(0);
    }

    std::vector<boost::shared_ptr<TrackI>> segments;
    boost::shared_ptr<TrackX> file;
};

const ManySegments& Segments()
{
    static const ManySegments segments;
    return segments;
}

void ReadThroughTheFile(benchmark::State& state)
{
    const TrackI& file = *Segments().file;
    TrackPoint point;
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < file.GetPointCount(); ++i) {
            file.GetPoint(i, point);
            sum += point.position.x;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * FILE_POINTS);
}

void ReadThroughTheSegments(benchmark::State& state)
{
    TrackPoint point;
    for (auto _ : state) {
        double sum = 0;
        for (const auto& segment : Segments().segments) {
            for (int i = 0; i < segment->GetPointCount(); ++i) {
                segment->GetPoint(i, point);
                sum += point.position.x;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * FILE_POINTS);
}

BENCHMARK(FullUpdateInOrder)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(FullUpdateOnePercentOutOfOrder)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadThroughTheFile)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadThroughTheSegments)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
