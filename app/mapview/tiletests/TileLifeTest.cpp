// Offline behaviour and shutdown of the tile layer.
#include <gtest/gtest.h>

#include <atomic>
#include <set>

#include <QApplication>

#include "TileTestSupport.h"
#include "app/mapview/tiles/MapDownloader.h"
#include "download/HttpDownloader.h"
#include "download/InternetWatcher.h"
#include "testsupport/Sanitizer.h"

namespace {

using Server = ScriptedHttpServer;

// A connection watcher whose state the test switches and polls by hand.
class SteppedWatcher : public InternetWatcher
{
public:
    explicit SteppedWatcher(std::atomic<bool>& online)
        : InternetWatcher([&online] { return online.load(); })
    {
        StopNotify();
    }
    void Poll() { OnTimer(1); }
};

// The distinct paths asked for, each with its count.
std::map<std::string, int> RequestsByPath(const Server& server)
{
    std::map<std::string, int> counts;
    for (const std::string& request : server.Requests())
        ++counts[request.substr(0, request.find(' ', 4))];
    return counts;
}

// Fifty paints, with time between them for the failing downloads to end.
void PaintFifty(TileView& view, int layerId)
{
    for (int paint = 0; paint < 50; ++paint) {
        view.Paint(layerId);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    WaitUntil([] { return HttpDownloader::GetThreadCounter() == 0; }, kPatienceMs);
}

TEST(TileOffline, EachTileIsAskedOnceAndAgainOnceWhenTheConnectionComesBack)
{
    Server server;
    server.SetDefault({});  // every connection is closed at once
    std::atomic<bool> online{false};
    SteppedWatcher watcher(online);
    TestLayers layers;
    const int id = layers.Add(TileTemplate(server), 3, 3);
    TileView view(layers, &watcher);
    view.transform.SetScale(24000);
    PaintFifty(view, id);
    const std::map<std::string, int> first = RequestsByPath(server);
    ASSERT_GT(first.size(), 12u);
    for (const auto& path : first)
        EXPECT_EQ(path.second, 1) << path.first;

    view.tiles->HasChanged();
    online = true;
    watcher.Poll();
    EXPECT_TRUE(view.tiles->HasChanged());
    PaintFifty(view, id);
    const std::map<std::string, int> second = RequestsByPath(server);
    EXPECT_EQ(second.size(), first.size());
    for (const auto& path : second)
        EXPECT_EQ(path.second, 2) << path.first;
}

TEST(TileOffline, ClosedPortShowsThePlainBackgroundAndNoDialog)
{
    TestLayers layers;
    const int id = layers.Add(L"http://127.0.0.1:9/{z}/{x}/{y}.png", 0, 18);
    TileView view(layers);
    view.transform.SetScale(500);
    for (int paint = 0; paint < 20; ++paint) {
        const QImage image = view.Paint(id);
        EXPECT_EQ(image.pixel(10, 10), TileView::BACKGROUND);
        EXPECT_EQ(image.pixel(400, 300), TileView::BACKGROUND);
        QApplication::processEvents();
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Every tile's body stalls after its head; destroying the layer must not wait for them.
TEST(TileShutdown, StalledDownloadsDoNotHoldUpTheView)
{
    Server server;
    server.SetDefault(
        {Server::SendBytes(Server::Head(200, {"Content-Length: 100000"})), Server::Wait(30000)});
    TestLayers layers;
    const int id = layers.Add(TileTemplate(server), 2, 2);
    TileView view(layers);
    view.transform.SetScale(24000);
    view.Paint(id);
    ASSERT_TRUE(WaitUntil([&server] { return server.Requests().size() == 6; }, kPatienceMs));
    const boost::weak_ptr<MapDownloaderData> shared = view.tiles->GetDownloader().GetData();

    const auto start = std::chrono::steady_clock::now();
    view.tiles.reset();
    const auto took = std::chrono::steady_clock::now() - start;
    // Far below the 30 s stall, whatever a loaded machine adds.
    EXPECT_LT(took, std::chrono::milliseconds(10000));
    // The workers end soon after and free the state they shared.
    EXPECT_TRUE(WaitUntil([&shared] { return shared.expired(); }, kPatienceMs));
    EXPECT_TRUE(WaitUntil([] { return HttpDownloader::GetThreadCounter() == 0; }, kPatienceMs));
    EXPECT_EQ(server.Requests().size(), 6u);
}

}  // namespace
