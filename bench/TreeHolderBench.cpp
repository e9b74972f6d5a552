// The document at scale: merging an in-memory file of 100,000 and 1,000,000 points (one
// segment, and 1,000 segments) with its full relink; removing one segment and splitting one in
// the middle of the 1,000,000-point file; and merging the 450,000-point GPX of make_big_gpx.py,
// loaded through LoadManager (run bench/merge_big_gpx.sh, or set BRV_BIG_GPX to such a file).
#include <malloc.h>

#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include "app/document/tree/TrackTreeHolder.h"
#include "core/LocalPath.h"
#include "trackio/LoadManager.h"

namespace {

// A loader's output: a file with one track folder of segments of equal length.
struct LoadedFile
{
    TrackTree tree;
    boost::shared_ptr<TrackDataSetImpl> data = boost::make_shared<TrackDataSetImpl>();
    int points = 0;
};

boost::shared_ptr<LoadedFile> MakeFile(int points, int segments)
{
    auto file = boost::make_shared<LoadedFile>();
    file->points = points;
    const boost::shared_ptr<TrackTreeCreatorI> creator = file->tree.GetCreator();
    const int fileId = creator->AddFile(TrackInfo::WholeFile());
    const int folder = creator->AddFolder(TrackInfo::Folder(), fileId, -1);
    const double start = Time(2024, 5, 1, 8, 0, 0, 0).GetAbsSeconds();
    double lon = 11.5, lat = 48.1;
    int made = 0;
    for (int s = 0; s < segments; ++s) {
        auto data = boost::make_shared<TrackData>();
        const int count = points / segments + (s < points % segments ? 1 : 0);
        data->points.reserve(count);
        for (int i = 0; i < count; ++i, ++made) {
            lon += (made % 7 - 3) * 1e-5;
            lat += (made % 5 - 1) * 1e-5;
            data->points.emplace_back(TVector3<double>(lon, lat, 500 + made % 50),
                                      Time::TimeSeconds(start + made));
        }
        file->data->Add(creator->AddSegment(TrackInfo::Segment(), folder, -1), data);
    }
    return file;
}

void RemoveAll(TrackTreeHolder& holder)
{
    std::vector<int> files, removed;
    holder.GetReader()->GetIds(TrackTreeElemI::FILE, files);
    holder.RemoveNodes(files, removed);
}

void Merge(benchmark::State& state, LoadedFile& file)
{
    TrackTreeHolder holder;
    for (auto _ : state) {
        benchmark::DoNotOptimize(holder.AddFile(*file.tree.GetReader(), *file.data));
        state.PauseTiming();
        RemoveAll(holder);
        // Hands the freed pages back, so that every merge, small or large, lands in memory
        // fresh from the system as a program's first open does.
        malloc_trim(0);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * file.points);
}

void AddFile(benchmark::State& state)
{
    Merge(state, *MakeFile(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
}

// The middle segment of the file's only folder.
int MiddleSegment(const std::vector<int>& ids)
{
    return ids[2 + (ids.size() - 2) / 2];
}

void RemoveOneSegment(benchmark::State& state)
{
    const auto file = MakeFile(1000000, 1000);
    TrackTreeHolder holder;
    std::vector<int> removed;
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<int> ids = holder.AddFile(*file->tree.GetReader(), *file->data);
        state.ResumeTiming();
        holder.RemoveNode(MiddleSegment(ids), removed);
        state.PauseTiming();
        RemoveAll(holder);
        state.ResumeTiming();
    }
}

void SplitInTheMiddle(benchmark::State& state)
{
    TrackTreeHolder holder;
    for (auto _ : state) {
        state.PauseTiming();
        // The split shrinks the loaded points themselves: a fresh file each time.
        const auto copy = MakeFile(1000000, static_cast<int>(state.range(0)));
        const std::vector<int> ids = holder.AddFile(*copy->tree.GetReader(), *copy->data);
        const int segment = MiddleSegment(ids);
        const int index = holder.GetTrack(segment)->GetPointCount() / 2;
        state.ResumeTiming();
        benchmark::DoNotOptimize(holder.SplitSegment(segment, index));
        state.PauseTiming();
        RemoveAll(holder);
        state.ResumeTiming();
    }
}

// Loads the file through LoadManager as the open worker does; false when it does not load.
bool Load(const std::wstring& path, LoadedFile& file)
{
    if (LoadManager().Load(path, TFT_UNKNOWN, file.tree.GetCreator(), file.data).status !=
        TrackLoaderI::LS_OK)
        return false;
    file.points = file.data->GetPointCount();
    return true;
}

// Each merge follows its own load, as in the program, where the loader has just freed its
// parse; the load is not timed.
void MergeBigGpx(benchmark::State& state)
{
    const char* path = std::getenv("BRV_BIG_GPX");
    if (!path) {
        state.SkipWithError("BRV_BIG_GPX names no file; run bench/merge_big_gpx.sh");
        return;
    }
    const std::wstring wide = LocalPath::ToWide(path);
    TrackTreeHolder holder;
    int points = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RemoveAll(holder);
        auto file = boost::make_shared<LoadedFile>();
        if (!Load(wide, *file)) {
            state.SkipWithError("the file does not load");
            break;
        }
        points = file->points;
        state.ResumeTiming();
        benchmark::DoNotOptimize(holder.AddFile(*file->tree.GetReader(), *file->data));
    }
    state.counters["points"] = points;
    state.SetItemsProcessed(state.iterations() * points);
}

BENCHMARK(AddFile)
    ->Args({100000, 1})
    ->Args({1000000, 1})
    ->Args({100000, 1000})
    ->Args({1000000, 1000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(RemoveOneSegment)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(SplitInTheMiddle)->Arg(1)->Arg(1000)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(MergeBigGpx)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
