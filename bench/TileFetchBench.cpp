// The map's tile downloader (six workers, as the map view runs it) fetching 200 tiles from a
// local test server over plain HTTP, asked again every millisecond as the map's paints ask for
// the tiles still missing; the server counts the connections it accepted ("connections").
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>

#include "app/document/bus/UpdateCounter.h"
#include "app/mapview/tiles/MapDownloader.h"
#include "core/String.h"
#include "testsupport/ScriptedHttpServer.h"

namespace {

const auto kGiveUp = std::chrono::seconds(60);

// A tile of the usual kind: 256 x 256 pixels with some detail, a few kilobytes of PNG.
std::string TileBytes()
{
    QImage image(256, 256, QImage::Format_RGB32);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            image.setPixel(x, y, qRgb((x * 7) & 0xF0, (y * 5) & 0xF0, ((x ^ y) * 3) & 0xF0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// Asks for every tile not yet arrived until all have; false when one failed or it took too long.
bool FetchAll(MapDownloader& downloader, const std::vector<std::wstring>& urls)
{
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        size_t arrived = 0;
        for (size_t i = 0; i < urls.size(); ++i) {
            const auto bytes = downloader.Fetch(std::to_string(i), urls[i]);
            arrived += bytes && bytes->Size() > 0 ? 1 : 0;
        }
        if (arrived == urls.size())
            return true;
        if (std::chrono::steady_clock::now() - start > kGiveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void FetchTiles(benchmark::State& state)
{
    ScriptedHttpServer server;
    server.SetDefault(ScriptedHttpServer::RespondKeepingAlive(200, TileBytes()));
    std::vector<std::wstring> urls;
    for (int i = 0; i < state.range(0); ++i)
        urls.push_back(String::Utf8ToWide(server.Url("/8/" + std::to_string(i) + "/90.png")));
    int connections = 0;
    for (auto _ : state) {
        const int before = server.Connections();
        MapDownloader downloader(CreateUpdateKeeper(), nullptr);
        if (!FetchAll(downloader, urls)) {
            state.SkipWithError("a tile did not arrive");
            break;
        }
        connections = server.Connections() - before;
        state.PauseTiming();
        downloader.Shutdown();
        state.ResumeTiming();
    }
    state.counters["connections"] = connections;
}
BENCHMARK(FetchTiles)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
