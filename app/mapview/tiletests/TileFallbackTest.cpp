/*
 * Paints a small map view and reads its centre pixel to learn what is drawn when a tile has no
 * image of its own: a quadrant of a parent put into the image cache by hand, or plain background.
 * Counts of built URLs show which tiles were asked for. Further tests hand the decoder PNG bytes
 * built here and check its limits. A layer is added before its parent is inserted, because the
 * cache key holds the layer's id.
 */
#include <gtest/gtest.h>

#include "TileTestSupport.h"
#include "app/mapview/tiles/TileImageDecoder.h"
#include "core/ByteArray.h"
#include "testsupport/ChildRun.h"
#include "testsupport/Sanitizer.h"

namespace {

const std::vector<QRgb> kQuadrants{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
// Nothing listens there: every download fails at once.
const wchar_t* const kClosedPort = L"http://127.0.0.1:9/{z}/{x}/{y}.png";

// A view at zoom 4 (3800 m/px) centred on a tile.
class TileFallbackTest : public ::testing::Test
{
protected:
    void CentreOn(const MapTile& tile)
    {
        const TileGeoBox box = OsmLayerCoverage().GetTileBox({tile.x, tile.y, tile.zoom});
        view.transform.SetScale(3800);
        view.transform.SetCenter({(box[0] + box[2]) / 2, (box[1] + box[3]) / 2});
        // A fatal assertion ends just this helper, not the calling test. It confirms that the
        // scale picks zoom 4, the zoom of the tiles passed in.
        ASSERT_EQ(OsmLayerCoverage(0, 18).GetZoom(3800), 4);
    }
    void InsertParent(int layerId)
    {
        const QImage parent = QuadrantImage(kQuadrants);
        // Halving x and y gives the parent: tiles 4 and 5 across, 8 and 9 down, share x 2, y 4 at
        // zoom 3. The last argument is the image's size in bytes, 256 * 256 * 4 = 262144.
        view.tiles->GetImageCache().Insert({2, 4, 3, layerId}, parent,
                                           static_cast<int>(parent.sizeInBytes()));
    }
    QRgb Centre(const QImage& image)
    {
        return image.pixel(TileView::WIDTH / 2, TileView::HEIGHT / 2);
    }

    TestLayers layers;
    TileView view{layers};
};

TEST_F(TileFallbackTest, MissingTileIsDrawnFromItsQuadrantOfTheParent)
{
    const int id = layers.Add(kClosedPort, 0, 18);
    InsertParent(id);
    // The odd or even coordinate picks the quadrant: for 5, 9 both are odd, so column 1, row 1,
    // index 1 + 2 * 1 = 3.
    const std::vector<std::pair<MapTile, QRgb>> rows{{{4, 8, 4, id}, kQuadrants[0]},
                                                     {{5, 8, 4, id}, kQuadrants[1]},
                                                     {{4, 9, 4, id}, kQuadrants[2]},
                                                     {{5, 9, 4, id}, kQuadrants[3]}};
    for (const auto& row : rows) {
        CentreOn(row.first);
        EXPECT_EQ(Centre(view.Paint(id)), row.second) << row.first.x << "," << row.first.y;
    }
}

TEST_F(TileFallbackTest, NothingStandsInBelowTheMinimumZoom)
{
    const int id = layers.Add(kClosedPort, 4, 18);
    InsertParent(id);
    CentreOn({5, 9, 4, id});
    EXPECT_EQ(Centre(view.Paint(id)), TileView::BACKGROUND);
    EXPECT_EQ(layers.Urls(id).Asked({5, 9, 4, id}), 1);
    // Zoom 3 lies below the layer's minimum of 4, so the parent is neither drawn, though cached,
    // nor asked for.
    EXPECT_EQ(layers.Urls(id).Asked({2, 4, 3, id}), 0);
}

TEST_F(TileFallbackTest, AtZeroTheSameTileIsAskedAgainThreeTimes)
{
    const int id = layers.Add(kClosedPort, 0, 0);
    view.transform.SetScale(24000);
    EXPECT_EQ(Centre(view.Paint(id)), TileView::BACKGROUND);
    EXPECT_EQ(layers.Urls(id).Asked({0, 0, 0, id}), 4);
}

TEST_F(TileFallbackTest, NoLayerOrNoMapDrawsNothing)
{
    const int id = layers.Add(kClosedPort, 0, 18);
    InsertParent(id);
    CentreOn({5, 9, 4, id});
    EXPECT_EQ(Centre(view.Paint(-1)), TileView::BACKGROUND);
    // Ids are handed out in sequence, so the one after the sole layer's belongs to no layer and
    // its parameters are null.
    EXPECT_EQ(Centre(view.Paint(id + 1)), TileView::BACKGROUND);
    view.drawing.SetMapFlag(false);
    EXPECT_EQ(Centre(view.Paint(id)), DrawingLayers::NO_MAP_COLOR);
    EXPECT_EQ(layers.Urls(id).Asked({5, 9, 4, id}), 0);
}

// The header of a PNG of the given size with one broken data chunk.
std::string PngHeader(std::uint32_t width, std::uint32_t height)
{
    auto be32 = [](std::uint32_t value) {
        return std::string{char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    };
    auto crc = [](const std::string& bytes) {
        std::uint32_t sum = 0xFFFFFFFFu;
        for (unsigned char byte : bytes) {
            sum ^= byte;
            // Bitwise CRC-32, low bit first: the mask is all ones when the low bit is set and zero
            // otherwise, so the polynomial is applied without a branch.
            for (int bit = 0; bit < 8; ++bit)
                sum = (sum >> 1) ^ (0xEDB88320u & (0u - (sum & 1u)));
        }
        return ~sum;
    };
    auto chunk = [&](const std::string& type, const std::string& data) {
        return be32(static_cast<std::uint32_t>(data.size())) + type + data + be32(crc(type + data));
    };
    const std::string header = be32(width) + be32(height) + std::string{8, 6, 0, 0, 0};
    // Lengths and checksums are right, so a reader gets the declared size from the header; the 64
    // repeated bytes of image data are no valid zlib stream.
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) +
           chunk("IDAT", std::string(64, '\x78')) + chunk("IEND", "");
}

ByteArray ToBytes(const std::string& text)
{
    ByteArray bytes(static_cast<int>(text.size()));
    std::copy(text.begin(), text.end(), bytes.Addr());
    return bytes;
}

TEST(TileImageDecoder, RefusesAHugeDeclaredImageWithoutAllocatingIt)
{
    const ChildRun run = RunInChild(
        [] {
            // At four bytes a pixel this would need 20000 * 20000 * 4 = 1.6 billion bytes, far
            // above the 64 MB of growth allowed below.
            const QImage image = DecodeTileImage(ToBytes(PngHeader(20000, 20000)));
            return std::vector<long>{image.isNull() ? 1L : 0L};
        },
        256LL << 20);
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(run.results.at(0), 1);
    if (!BuiltWithSanitizer()) {
        EXPECT_LT(run.growthMb, 64);
    }
}

TEST(TileImageDecoder, DecodesATileAndRefusesEmptyOrForeignBytes)
{
    const QImage tile = QuadrantImage(kQuadrants);
    const QImage decoded = DecodeTileImage(ToBytes(PngBytes(tile)));
    EXPECT_EQ(decoded.size(), QSize(256, 256));
    EXPECT_EQ(decoded.pixel(200, 200), kQuadrants[3]);
    EXPECT_TRUE(DecodeTileImage(ByteArray()).isNull());
    EXPECT_TRUE(DecodeTileImage(ToBytes("<html>")).isNull());
    EXPECT_TRUE(DecodeTileImage(ToBytes(PngHeader(1025, 256))).isNull());
    std::string padded = PngBytes(tile);
    // The limit is inclusive: zeros after the image's end do no harm at exactly MAX_TILE_BYTES,
    // and one byte more gets the same image refused.
    padded.resize(MAX_TILE_BYTES, '\0');
    EXPECT_FALSE(DecodeTileImage(ToBytes(padded)).isNull());
    padded.push_back('\0');
    EXPECT_TRUE(DecodeTileImage(ToBytes(padded)).isNull());
}

TEST_F(TileFallbackTest, HugeServedTileFallsBackToItsParent)
{
    ScriptedHttpServer server;
    server.Add("/4/5/9.png", ScriptedHttpServer::Respond(200, PngHeader(20000, 20000)));
    const int id = layers.Add(TileTemplate(server), 0, 18);
    InsertParent(id);
    CentreOn({5, 9, 4, id});
    view.Paint(id);
    // Settled means stored or failed, not decoded, so the next paint is the one that meets the
    // refused image and draws quadrant 3 of the parent.
    ASSERT_TRUE(WaitUntil([&] { return TileSettled(*view.tiles, {5, 9, 4, id}); }, kPatienceMs));
    EXPECT_EQ(Centre(view.Paint(id)), kQuadrants[3]);
}

}  // namespace
