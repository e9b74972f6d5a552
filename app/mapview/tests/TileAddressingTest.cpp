/*
 * Checks the way from a map scale and a geographic box to tile indices and download URLs. Coverage
 * picks a zoom from metres per pixel, lists the tiles over a box and gives back the box of a tile;
 * a URL template is then filled from a tile and a server prefix. Boxes run west, north, east,
 * south in degrees.
 */
#include <limits>
#include <map>
#include <vector>

#include <gtest/gtest.h>
#include <boost/make_shared.hpp>

#include "app/mapview/tiles/MapServerPrefix.h"
#include "app/mapview/tiles/OsmLayerCoverage.h"
#include "app/mapview/tiles/OsmMapTileUrl.h"

namespace {

// With a single letter the prefix is the same on each call, so whole URLs can be compared.
boost::shared_ptr<MapServerPrefixI> OnePrefix(const std::wstring& letter)
{
    auto prefix = boost::make_shared<MapServerPrefix>();
    prefix->AddLetters(letter);
    return prefix;
}

}  // namespace

TEST(OsmMapTileUrl, BuildsUrlsFromTemplates)
{
    const MapTile tile{4, 2, 3, 101};
    // Placeholders work in either case, but an unknown one such as {s} and a lone brace at the end
    // stay in the URL as text. The tile's fourth number, 101, appears in no URL.
    const struct
    {
        const wchar_t* urlTemplate;
        const wchar_t* url;
    } rows[] = {
        {L"https://tile.openstreetmap.org/{z}/{x}/{y}.png",
         L"https://tile.openstreetmap.org/3/4/2.png"},
        {L"https://{Sp}.tile.example/{Z}/{X}/{Y}.png", L"https://q.tile.example/3/4/2.png"},
        {L"https://{s}.tile.example/{z}/{x}/{y}", L"https://{s}.tile.example/3/4/2"},
        {L"https://tile.example/fixed.png", L"https://tile.example/fixed.png"},
        {L"https://tile.example/{z}/{x}/{y}{", L"https://tile.example/3/4/2{"},
        {L"{x}{y}", L"42"},
        {L"", L""},
    };
    for (const auto& row : rows) {
        const OsmMapTileUrl url(row.urlTemplate, OnePrefix(L"q"));
        EXPECT_EQ(url.BuildUrl(tile), row.url) << row.urlTemplate;
    }
    // Without a prefix source, {sp} becomes empty text; a negative column keeps its sign.
    EXPECT_EQ(OsmMapTileUrl(L"{sp}.x/{x}", nullptr).BuildUrl({-5, 0, 0, 0}), L".x/-5");
    EXPECT_EQ(OsmMapTileUrl(L"a{x}b", nullptr).GetParts().size(), 3u);
}

TEST(MapServerPrefix, ThreeLettersSpreadEvenly)
{
    MapServerPrefix prefix;
    EXPECT_EQ(prefix.GetPrefix(), L"");
    prefix.AddLetters(L"abc");
    ASSERT_EQ(prefix.GetPrefixes(), (std::vector<std::wstring>{L"a", L"b", L"c"}));
    std::map<std::wstring, int> counts;
    for (int i = 0; i < 3000; ++i)
        ++counts[prefix.GetPrefix()];
    ASSERT_EQ(counts.size(), 3u);
    // An even random pick gives 1000 per letter with a standard deviation of about 26, so a margin
    // of 150 hardly ever fails by chance.
    for (const auto& entry : counts)
        EXPECT_NEAR(entry.second, 1000, 150) << std::string(entry.first.begin(), entry.first.end());
}

TEST(OsmLayerCoverage, ZoomForScale)
{
    // Limits this wide leave the computed zoom unclamped. Each level doubles the resolution, and
    // 1000 is about 2^10, hence ten levels between 16 at 1 m and 6 at 1000 m.
    const OsmLayerCoverage open(-100, 100);
    const struct
    {
        double mpp;
        int zoom;
    } rows[] = {{1, 16}, {10, 13}, {100, 9}, {1000, 6}, {24000, 1}};
    for (const auto& row : rows)
        EXPECT_EQ(open.GetZoom(row.mpp), row.zoom) << row.mpp;

    const OsmLayerCoverage ranged(2, 18);
    // The scale alone would give 1, as above; the minimum raises it to 2. Zero ends at the maximum
    // and NaN at the minimum.
    EXPECT_EQ(ranged.GetZoom(24000), 2);
    EXPECT_EQ(ranged.GetZoom(0.02), 18);
    EXPECT_EQ(ranged.GetZoom(0), 18);
    EXPECT_EQ(ranged.GetZoom(std::numeric_limits<double>::quiet_NaN()), 2);
    EXPECT_EQ(OsmLayerCoverage(10, 5).GetZoom(24000), 5);  // the maximum wins
    EXPECT_EQ(OsmLayerCoverage().GetZoom(10), -1);
}

TEST(OsmLayerCoverage, TilesOverABox)
{
    const OsmLayerCoverage coverage(0, 19);
    // Zoom 0 has one tile, yet the list holds two columns and three rows, with x running fastest.
    // Callers must expect indices outside the grid.
    const std::vector<TileIndex> world = coverage.GetTiles({-180, 86, 180, -86}, 0);
    const std::vector<TileIndex> expected{{0, 0, 0}, {1, 0, 0}, {0, 1, 0},
                                          {1, 1, 0}, {0, 2, 0}, {1, 2, 0}};
    EXPECT_EQ(world, expected);
    EXPECT_TRUE(coverage.GetTiles({-180, 86, 180, -86}, -1).empty());
    EXPECT_TRUE(coverage.GetTiles({10, 40, -30, 35}, 5).empty());  // east lies west
    EXPECT_TRUE(coverage.GetTiles({0, 30, 10, 60}, 5).empty());    // south lies north
    // A wild box stays bounded: one column and row beyond the grid at most.
    EXPECT_EQ(coverage.GetTiles({-1e9, 90, 1e9, -90}, 2).size(), 6u * 6u);
    // A layer that starts at zoom 20, seen whole, would list 2^40 tiles: none instead.
    const OsmLayerCoverage closeOnly(20, 22);
    EXPECT_TRUE(closeOnly.GetTiles({-180, 86, 180, -86}, closeOnly.GetZoom(20000)).empty());
    // The same zoom over a small box does list tiles, so it is the number of tiles that empties
    // the list above.
    EXPECT_FALSE(closeOnly.GetTiles({8.50, 47.40, 8.51, 47.39}, 20).empty());
}

TEST(OsmLayerCoverage, TileBoxesAgreeWithTileLists)
{
    const OsmLayerCoverage coverage(0, 19);
    const TileGeoBox box{8.3, 47.6, 8.9, 47.2};
    const std::vector<TileIndex> tiles = coverage.GetTiles(box, 10);
    ASSERT_FALSE(tiles.empty());
    // The first tile must contain the box's north-west corner: its west and north edges may touch
    // the corner, its east and south edges must lie beyond it.
    const TileGeoBox first = coverage.GetTileBox(tiles.front());
    EXPECT_LE(first[0], box[0]);
    EXPECT_GT(first[2], box[0]);
    EXPECT_GE(first[1], box[1]);
    EXPECT_LT(first[3], box[1]);
    const TileGeoBox last = coverage.GetTileBox(tiles.back());
    // The list ends one column and one row past the tiles that touch the box.
    EXPECT_GE(last[0], box[2]);
    EXPECT_LE(last[1], box[3]);
    const TileGeoBox whole = coverage.GetTileBox({0, 0, 0});
    EXPECT_EQ(whole[0], -180.0);
    EXPECT_EQ(whole[2], 180.0);
    // Web Mercator cuts the world to a square at this latitude, atan(sinh(pi)) in degrees.
    EXPECT_NEAR(whole[1], 85.0511287798, 1e-9);
    EXPECT_NEAR(whole[3], -85.0511287798, 1e-9);
}
