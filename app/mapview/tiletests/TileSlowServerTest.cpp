// Tile servers that never fail outright: one that trickles its tiles a byte at a time, one that
// stalls after the head. Neither may hold the six workers, and a switch of the map layer frees
// them at once for the new layer.
#include <gtest/gtest.h>

#include "TileTestSupport.h"
#include "app/mapview/tiles/MapDownloader.h"
#include "download/HttpDownloader.h"

namespace {

using Server = ScriptedHttpServer;

const QRgb kSlowTileColour = 0xFF2060C0;

// A byte every 50 ms of a tile that declares 100,000: about 80 minutes for the whole.
Server::Script TrickledTile()
{
    return Server::Trickle(Server::Head(200, {"Content-Length: 100000"}), 100000, 50);
}

Server::Script StalledTile()
{
    return {Server::SendBytes(Server::Head(200, {"Content-Length: 100000"}) + "\x89PNG"),
            Server::Wait(600000)};
}

bool IsFailed(MapTileLayer& tiles, const std::string& key)
{
    MapDownloaderData& data = *tiles.GetDownloader().GetData();
    boost::lock_guard<boost::mutex> lock(data.mutex);
    return data.failedKeys.count(key) == 1;
}

size_t FailedCount(MapTileLayer& tiles)
{
    MapDownloaderData& data = *tiles.GetDownloader().GetData();
    boost::lock_guard<boost::mutex> lock(data.mutex);
    return data.failedKeys.size();
}

struct SlowCase
{
    const char* name;
    Server::Script script;
    TileTimeLimits limits;  // only the limit the case is about can end it within the test
};

class TileSlowServerTest : public ::testing::TestWithParam<SlowCase>
{
};

TEST_P(TileSlowServerTest, DownloadIsDroppedAtItsLimitAndTheWorkerFreed)
{
    Server server;
    server.SetDefault(GetParam().script);
    TestLayers layers;
    const int layerId = layers.Add(TileTemplate(server), 0, 0);
    TileView view(layers);
    view.tiles->GetDownloader().SetTimeLimits(GetParam().limits);
    view.transform.SetScale(24000);
    view.transform.SetCenter({0, 0});
    view.Paint(layerId);
    const MapTile world{0, 0, 0, layerId};
    ASSERT_TRUE(WaitUntil([&] { return IsFailed(*view.tiles, MakeTileKey(world)); }, kPatienceMs));
    EXPECT_TRUE(WaitUntil([] { return HttpDownloader::GetThreadCounter() == 0; }, kPatienceMs));
    view.Paint(layerId);
    EXPECT_EQ(RequestCount(server, "/0/0/0.png"), 1) << "a dropped tile waits for the connection";
}

INSTANTIATE_TEST_SUITE_P(
    Servers, TileSlowServerTest,
    ::testing::Values(SlowCase{"Trickling", TrickledTile(), TileTimeLimits{600000, 1000}},
                      SlowCase{"Stalling", StalledTile(), TileTimeLimits{1000, 600000}}),
    [](const ::testing::TestParamInfo<SlowCase>& info) { return info.param.name; });

// Six workers busy with a layer that trickles, under limits that would hold them for minutes:
// the switch to a healthy layer cancels them, and its tiles arrive. The cancelled tiles are not
// failed: switching back asks for them again.
TEST(TileLayerSwitch, CancelsTheOldLayersDownloadsSoTheNewOneStartsAtOnce)
{
    Server slow;
    slow.SetDefault(TrickledTile());
    Server healthy;
    healthy.SetDefault(Server::RespondKeepingAlive(
        200, PngBytes(QuadrantImage(
                 {kSlowTileColour, kSlowTileColour, kSlowTileColour, kSlowTileColour}))));
    TestLayers layers;
    const int slowLayer = layers.Add(TileTemplate(slow), 3, 3);
    const int healthyLayer = layers.Add(TileTemplate(healthy), 3, 3);
    TileView view(layers);
    view.tiles->GetDownloader().SetTimeLimits(TileTimeLimits{600000, 600000});
    view.transform.SetScale(24000);
    view.transform.SetCenter({0, 0});
    view.Paint(slowLayer);
    ASSERT_TRUE(
        WaitUntil([&] { return slow.Requests().size() == size_t(MapDownloader::THREAD_COUNT); },
                  kPatienceMs));
    const size_t slowRequests = slow.Requests().size();

    ASSERT_TRUE(WaitUntil(
        [&] {
            const QImage image = view.Paint(healthyLayer);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return image.pixel(TileView::WIDTH / 2, TileView::HEIGHT / 2) == kSlowTileColour;
        },
        kPatienceMs));
    EXPECT_GE(healthy.Requests().size(), 1u);
    EXPECT_TRUE(WaitUntil([] { return HttpDownloader::GetThreadCounter() == 0; }, kPatienceMs));
    EXPECT_EQ(FailedCount(*view.tiles), 0u);
    EXPECT_EQ(slow.Requests().size(), slowRequests) << "the old layer's queue was dropped";

    view.Paint(slowLayer);
    EXPECT_TRUE(WaitUntil([&] { return slow.Requests().size() > slowRequests; }, kPatienceMs));
}

}  // namespace
