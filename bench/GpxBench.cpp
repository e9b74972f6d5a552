#include <unistd.h>

#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "core/LowLevelXmlWriter.h"
#include "core/String.h"
#include "gpsdata/GpxFile.h"

namespace {

std::string TempPath()
{
    return "/tmp/brv-gpx-bench-" + std::to_string(getpid()) + ".gpx";
}

// A GPX 1.1 track of that many points, written the way the track writers do.
void WriteTrack(const std::string& path, int points)
{
    LowLevelXmlWriter writer;
    writer.OpenFile(String::Utf8ToWide(path));
    writer.AddHeader();
    writer.StartTag("gpx");
    writer.AddAttribute("version", std::string("1.1"));
    writer.StartTag("trk");
    writer.AddPropertyTag("name", std::wstring(L"Tom & Jerry"));
    writer.StartTag("trkseg");
    for (int i = 0; i < points; ++i) {
        writer.StartTag("trkpt");
        writer.AddAttribute("lat", String::FtoaA(47 + i * 1e-6, 9));
        writer.AddAttribute("lon", String::FtoaA(8 + i * 1e-6, 9));
        writer.AddPropertyTag("ele", String::FtoaA(400 + i % 100, 3));
        writer.AddPropertyTag("time", std::string("2008-01-27T13:03:24Z"));
        writer.EndTag();
    }
    writer.EndTag();
    writer.EndTag();
    writer.EndTag();
    writer.Close();
}

void WriteGpxTrack(benchmark::State& state)
{
    const std::string path = TempPath();
    for (auto _ : state)
        WriteTrack(path, static_cast<int>(state.range(0)));
    std::remove(path.c_str());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(WriteGpxTrack)->Arg(100000)->Unit(benchmark::kMillisecond);

void LoadGpxTrack(benchmark::State& state)
{
    const std::string path = TempPath();
    WriteTrack(path, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Gpx::GpxMain document;
        GpxFile file;
        benchmark::DoNotOptimize(file.Load(String::Utf8ToWide(path), &document));
    }
    std::remove(path.c_str());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// 800,000 points make a file of about 100 MB, the most the library's GPX reader takes: more tags
// and attributes than one tree may hold, so the document is walked element by element.
BENCHMARK(LoadGpxTrack)->Arg(100000)->Arg(800000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
