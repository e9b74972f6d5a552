// The attribution says so while no tile of the view can be fetched.
#include <algorithm>
#include <iterator>

#include <gtest/gtest.h>

#include "TileTestSupport.h"
#include "app/mapview/tiles/MapAttribution.h"
#include "app/mapview/tiles/TileAvailability.h"
#include "app/mapview/trackview/MapViewResources.h"

namespace {

using Server = ScriptedHttpServer;

// The whole world at zoom 0, its one tile on the test server.
class TileAvailabilityTest : public ::testing::Test
{
protected:
    TileAvailabilityTest()
        : layerId(layers.Add(TileTemplate(server), 0, 0, {{L"Test maps", L"CC-BY"}})), view(layers)
    {
        RegisterMapViewResources();
        view.transform.SetScale(24000);
        view.transform.SetCenter({0, 0});
    }
    std::vector<std::wstring> Lines()
    {
        return AttributionLines(layers.GetParams(layerId).get(),
                                TilesUnavailable(*view.tiles, layerId));
    }

    Server server;
    TestLayers layers;
    int layerId;
    TileView view;
};

TEST_F(TileAvailabilityTest, AFailedTileAndNoneOnHandReplaceTheSourceByTheReason)
{
    server.Add("/0/0/0.png", Server::Respond(404, "no tile"));
    const std::vector<std::wstring> source{L"Test maps, CC-BY"};
    EXPECT_EQ(Lines(), source) << "nothing asked for yet";
    view.Paint(layerId);
    ASSERT_TRUE(WaitUntil([this] { return TileSettled(*view.tiles, kWorldTile); }, kPatienceMs));
    EXPECT_EQ(Lines(), std::vector<std::wstring>{L"Map tiles unavailable: no connection"});
    EXPECT_TRUE(AttributionLines(nullptr, true).empty());
}

// The view wants four tiles and the server has one of them: once all have been fetched or
// have failed, the one on hand keeps the source.
TEST_F(TileAvailabilityTest, ATileOnHandKeepsTheSource)
{
    server.Add("/0/0/0.png",
               Server::Respond(
                   200, PngBytes(QuadrantImage({0xFF204080, 0xFF204080, 0xFF204080, 0xFF204080}))));
    const MapTile wanted[] = {
        kWorldTile, {1, 0, 0, layerId}, {0, 1, 0, layerId}, {1, 1, 0, layerId}};
    // Each paint asks for the tiles not yet on hand.
    ASSERT_TRUE(WaitUntil(
        [&] {
            view.Paint(layerId);
            return std::all_of(std::begin(wanted), std::end(wanted),
                               [&](const MapTile& tile) { return TileSettled(*view.tiles, tile); });
        },
        kPatienceMs));
    view.Paint(layerId);
    EXPECT_FALSE(TilesUnavailable(*view.tiles, layerId));
    EXPECT_EQ(Lines(), std::vector<std::wstring>{L"Test maps, CC-BY"});
}

}  // namespace
