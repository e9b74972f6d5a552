#include <gtest/gtest.h>

#include <set>

#include "TileTestSupport.h"
#include "app/mapview/tiles/MapDownloader.h"
#include "app/mapview/tiles/TileImageDecoder.h"
#include "core/String.h"
#include "download/HttpDownloader.h"

namespace {

using Server = ScriptedHttpServer;

const QRgb kTileColour = 0xFF20C040;

// A decodable tile followed by padding up to one byte over the limit.
std::string OversizedTile()
{
    std::string bytes =
        PngBytes(QuadrantImage({kTileColour, kTileColour, kTileColour, kTileColour}));
    bytes.resize(MAX_TILE_BYTES + 1, '\0');
    return bytes;
}

// A view of the whole world at zoom 0 over a layer on the test server.
class TileDownloadTest : public ::testing::Test
{
protected:
    TileDownloadTest() : layerId(layers.Add(TileTemplate(server), 0, 0)), view(layers)
    {
        view.transform.SetScale(24000);
        view.transform.SetCenter({0, 0});
        view.tiles->HasChanged();  // the first look always sees a change
    }

    QRgb Centre(const QImage& image)
    {
        return image.pixel(TileView::WIDTH / 2, TileView::HEIGHT / 2);
    }

    Server server;
    TestLayers layers;
    int layerId;
    TileView view;
};

TEST_F(TileDownloadTest, ArrivingTileCountsAChangeAndIsDrawnByTheNextPaint)
{
    server.Add(
        "/0/0/0.png",
        Server::Respond(
            200, PngBytes(QuadrantImage({kTileColour, kTileColour, kTileColour, kTileColour}))));
    EXPECT_EQ(Centre(view.Paint(layerId)), TileView::BACKGROUND);
    // One paint asked for the missing tile four times (itself, then three more at zoom 0).
    EXPECT_EQ(layers.Urls(layerId).Asked(kWorldTile), 4);
    ASSERT_TRUE(WaitUntil([this] { return view.tiles->HasChanged(); }, kPatienceMs));
    EXPECT_EQ(Centre(view.Paint(layerId)), kTileColour);
    EXPECT_EQ(RequestCount(server, "/0/0/0.png"), 1);
    const std::string agent =
        "User-Agent: " + String::WideToUtf8(HttpDownloader::GetDefaultAgent());
    EXPECT_EQ(agent.rfind("User-Agent: Brenvolt/", 0), 0u);
    EXPECT_NE(server.Requests().at(0).find(agent + "\r\n"), std::string::npos);
}

TEST_F(TileDownloadTest, TwoRequestsForOneKeyMakeOneHit)
{
    server.Add("/7/1/2.png", {Server::Wait(100), Server::SendBytes(Server::Head(404, {}))});
    MapDownloader& downloader = view.tiles->GetDownloader();
    downloader.Request(String::Utf8ToWide(server.Url("/7/1/2.png")), "k");
    downloader.Request(String::Utf8ToWide(server.Url("/7/1/2.png")), "k");
    ASSERT_TRUE(WaitUntil(
        [&] {
            MapDownloaderData& data = *downloader.GetData();
            boost::lock_guard<boost::mutex> lock(data.mutex);
            return data.failedKeys.size() == 1;
        },
        kPatienceMs));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(RequestCount(server, "/7/1/2.png"), 1);
}

struct FailureCase
{
    const char* name;
    Server::Script script;
};

class TileFailureTest : public TileDownloadTest, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(TileFailureTest, DrawsNoTileCountsNoChangeAndIsNotAskedAgain)
{
    server.Add("/0/0/0.png", GetParam().script);
    view.Paint(layerId);
    ASSERT_TRUE(WaitUntil([this] { return TileSettled(*view.tiles, kWorldTile); }, kPatienceMs));
    for (int paint = 0; paint < 20; ++paint)
        EXPECT_EQ(Centre(view.Paint(layerId)), TileView::BACKGROUND);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(view.tiles->HasChanged());
    EXPECT_EQ(RequestCount(server, "/0/0/0.png"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Responses, TileFailureTest,
    ::testing::Values(
        FailureCase{"NotFound", Server::Respond(404, "no tile")},
        FailureCase{"EmptyBody", Server::Respond(200, "")},
        FailureCase{"Undecodable", Server::Respond(200, "<html>no tile</html>")},
        // A good tile with more behind it than any tile has, declared or not.
        FailureCase{"DeclaredOverTheLimit",
                    {Server::SendBytes(Server::Head(200, {"Content-Length: 52428800"}) +
                                       OversizedTile().substr(0, 65536)),
                     Server::Wait(5000)}},
        FailureCase{"UndeclaredOverTheLimit",
                    {Server::SendBytes(Server::Head(200, {"Transfer-Encoding: chunked"}) +
                                       Server::Chunked(OversizedTile(), 65536))}}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// Zoom 3 over most of the world: many more tiles than workers, each fetched once over the few
// connections the workers keep open.
TEST_F(TileDownloadTest, WorkersKeepTheirConnectionsBetweenTiles)
{
    server.SetDefault(Server::RespondKeepingAlive(
        200, PngBytes(QuadrantImage({kTileColour, kTileColour, kTileColour, kTileColour}))));
    const int zoom3 = layers.Add(TileTemplate(server), 3, 3);
    std::size_t served = 0;
    int quietPaints = 0;
    for (int paint = 0; paint < 2000 && quietPaints < 10; ++paint) {
        view.Paint(zoom3);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const std::size_t now = server.Requests().size();
        quietPaints =
            now == served && HttpDownloader::GetThreadCounter() == 0 ? quietPaints + 1 : 0;
        served = now;
    }
    EXPECT_GT(served, 2u * MapDownloader::THREAD_COUNT);
    EXPECT_LE(server.Connections(), MapDownloader::THREAD_COUNT);
    std::set<std::string> paths;
    for (const std::string& request : server.Requests())
        EXPECT_TRUE(paths.insert(request.substr(0, request.find("\r\n"))).second) << request;
    EXPECT_EQ(Centre(view.Paint(zoom3)), kTileColour);
}

// Zoom 3 over most of the world: more tiles than six running and six waiting.
TEST_F(TileDownloadTest, StalledServerRunsSixQueuesSixAndDropsTheRest)
{
    server.SetDefault({Server::Wait(1500), Server::SendBytes(Server::Head(404, {}))});
    const int zoom3 = layers.Add(TileTemplate(server), 3, 3);
    view.Paint(zoom3);
    ASSERT_TRUE(WaitUntil([this] { return server.Requests().size() == 6; }, kPatienceMs));
    // The first paint's tasks may have met a queue the workers had not emptied yet; this one
    // fills the queue behind the six that run.
    view.Paint(zoom3);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(server.Requests().size(), 6u);
    // The waiting ones (at most six; a tile still waiting is asked for again by a paint, so
    // two of them may share a key) run when the first six end; the dropped ones wait for a
    // paint.
    ASSERT_TRUE(WaitUntil([this] { return server.Requests().size() > 6; }, kPatienceMs));
    ASSERT_TRUE(WaitUntil([] { return HttpDownloader::GetThreadCounter() == 0; }, kPatienceMs));
    const std::size_t served = server.Requests().size();
    EXPECT_LE(served, 12u);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(server.Requests().size(), served);
    view.Paint(zoom3);
    ASSERT_TRUE(WaitUntil([&] { return server.Requests().size() > served; }, kPatienceMs));
    std::set<std::string> paths;
    for (const std::string& request : server.Requests())
        EXPECT_TRUE(paths.insert(request.substr(0, request.find("\r\n"))).second) << request;
}

}  // namespace
