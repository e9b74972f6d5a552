// The tree commands at scale: merging two files recorded at the same times, and reversing a
// file, each file of 100,000 points in 100 segments and of 1,000,000 points in 1,000.
#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include "app/document/bus/CommandWork.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "app/document/treecommands/MergeTracks.h"
#include "app/document/treecommands/ReverseTracks.h"

namespace {

// A file of one folder of equal segments, a point a second; lat shifts the whole file.
int AddFile(TrackTreeHolder& holder, int points, int segments, double lat)
{
    TrackTree tree;
    TrackDataSetImpl data;
    const boost::shared_ptr<TrackTreeCreatorI> creator = tree.GetCreator();
    const int fileId = creator->AddFile(TrackInfo::WholeFile());
    const int folder = creator->AddFolder(TrackInfo::Folder(), fileId, -1);
    const double start = Time(2024, 5, 1, 8, 0, 0, 0).GetAbsSeconds();
    double lon = 11.5;
    int made = 0;
    for (int s = 0; s < segments; ++s) {
        auto track = boost::make_shared<TrackData>();
        const int count = points / segments;
        for (int i = 0; i < count; ++i, ++made) {
            lon += (made % 7 - 3) * 1e-5;
            track->points.emplace_back(TVector3<double>(lon, lat + (made % 5) * 1e-5, 500),
                                       Time::TimeSeconds(start + made));
        }
        data.Add(creator->AddSegment(TrackInfo::Segment(), folder, -1), track);
    }
    return holder.AddFile(*tree.GetReader(), data).front();
}

// Points (the last argument) in segments of 1,000.
void MergeTwoFiles(benchmark::State& state)
{
    const int points = static_cast<int>(state.range(0));
    TrackTreeHolder holder;
    const std::vector<int> files = {AddFile(holder, points, points / 1000, 48.1),
                                    AddFile(holder, points, points / 1000, 48.1001)};
    for (auto _ : state)
        benchmark::DoNotOptimize(MergeTracks(files, holder)->merged->points.size());
    state.SetItemsProcessed(state.iterations() * 2 * points);
}

void ReverseFile(benchmark::State& state)
{
    const int points = static_cast<int>(state.range(0));
    TrackTreeHolder& holder = TrackTreeHolder::Instance();
    TracksStateHolderImpl& tracks = TracksStateHolderImpl::Instance();
    const int file = AddFile(holder, points, points / 1000, 48.1);
    tracks.SetActiveTracks({file}, file);
    CommandWork work(BackgroundWork::Instance());
    for (auto _ : state) {
        ReverseSelectedTracks(holder, tracks, work);
        BackgroundWork::Instance().Wait();
    }
    state.SetItemsProcessed(state.iterations() * points);
    std::vector<int> removed;
    holder.RemoveNode(file, removed);
}

}  // namespace

BENCHMARK(MergeTwoFiles)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReverseFile)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
