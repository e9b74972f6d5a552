/*
 * Tests the two tile caches: LruCacheImpl, which holds raw bytes by string key, and
 * TileImageCache, which holds decoded images by tile. The raw cache runs through a table of step
 * sequences, each compared with the keys and total left at the end. The image cache gets one fixed
 * sequence and a long random one, checked after every step against a simple list model.
 */
#include <gtest/gtest.h>

#include <random>

#include <boost/make_shared.hpp>

#include "app/mapview/tiles/LruCacheImpl.h"
#include "app/mapview/tiles/TileImageCache.h"

namespace {

LruCacheImpl::Value Bytes(int size)
{
    return boost::make_shared<ByteArray>(size);
}

// Inserts (key, size) or, for a size of -1, gets the key; -2 checks Contains.
struct CacheStep
{
    std::string key;
    int size;
};

// One row: the steps run in order on a fresh cache, then kept and total describe what is left.
// List kept alphabetically, because the test collects the keys in that order.
struct RawCacheCase
{
    const char* name;
    unsigned limit;
    std::vector<CacheStep> steps;
    std::vector<std::string> kept;
    unsigned total;
};

class RawCacheTable : public ::testing::TestWithParam<RawCacheCase>
{
};

TEST_P(RawCacheTable, EvictsLeastRecentlyUsedFirst)
{
    const RawCacheCase& row = GetParam();
    LruCacheImpl cache;
    cache.SetLimit(row.limit);
    for (const CacheStep& step : row.steps) {
        // The results of both lookups are dropped; only their effect on the eviction order
        // matters. A size of 0 is a real insert of an empty value.
        if (step.size == -1)
            cache.Get(step.key);
        else if (step.size == -2)
            cache.Contains(step.key);
        else
            cache.Insert(step.key, Bytes(step.size));
    }
    std::vector<std::string> kept;
    // Contains does not renew an entry, so probing leaves the cache as the steps left it. A row
    // may use only these four keys, or its leftovers go unnoticed in kept.
    for (const char* key : {"a", "b", "c", "d"}) {
        if (cache.Contains(key))
            kept.push_back(key);
    }
    EXPECT_EQ(kept, row.kept);
    EXPECT_EQ(cache.GetTotalSize(), row.total);
}

// In ReinsertReplacesAndRenews, a shrinks to 2 and becomes the newest, for a total of 6; c brings
// it to 11, over 10, so b goes and 7 remain. In EmptyGoesWhenOldestAndOver, d raises the total to
// 9, over 8; dropping the empty a frees nothing, so b goes too, leaving 5. An oversized value
// empties the raw cache, whereas TileImageCache refuses it and keeps the other tiles.
INSTANTIATE_TEST_SUITE_P(
    Rows, RawCacheTable,
    ::testing::Values(
        RawCacheCase{"ThirdEvictsFirst", 10, {{"a", 4}, {"b", 4}, {"c", 4}}, {"b", "c"}, 8},
        RawCacheCase{"GetProtects", 10, {{"a", 4}, {"b", 4}, {"a", -1}, {"c", 4}}, {"a", "c"}, 8},
        RawCacheCase{
            "ContainsDoesNot", 10, {{"a", 4}, {"b", 4}, {"a", -2}, {"c", 4}}, {"b", "c"}, 8},
        RawCacheCase{"ReinsertReplacesAndRenews",
                     10,
                     {{"a", 4}, {"b", 4}, {"a", 2}, {"c", 5}},
                     {"a", "c"},
                     7},
        RawCacheCase{"EmptyCostsNothing", 8, {{"a", 0}, {"b", 4}, {"c", 4}}, {"a", "b", "c"}, 8},
        RawCacheCase{"EmptyGoesWhenOldestAndOver",
                     8,
                     {{"a", 0}, {"b", 4}, {"c", 4}, {"d", 1}},
                     {"c", "d"},
                     5},
        RawCacheCase{"OversizedEvictsAllThenItself", 10, {{"a", 4}, {"b", 4}, {"c", 11}}, {}, 0}),
    [](const ::testing::TestParamInfo<RawCacheCase>& info) { return info.param.name; });

TEST(RawCache, GetReturnsTheValueAndNullWhenAbsent)
{
    LruCacheImpl cache;
    const LruCacheImpl::Value value = Bytes(3);
    cache.Insert("k", value);
    // Compares the shared pointers, so the cache must hand back the same object and not an equal
    // copy.
    EXPECT_EQ(cache.Get("k"), value);
    EXPECT_FALSE(cache.Get("other"));
    cache.Remove("k");
    EXPECT_EQ(cache.GetTotalSize(), 0u);
    EXPECT_FALSE(cache.Contains("k"));
}

TEST(RawCache, TileKeyIsBase36)
{
    // The order is x, y, zoom, layer id. 1000 is 27 * 36 + 28, giving "rs", and 101 is 2 * 36 +
    // 29, giving "2t".
    EXPECT_EQ(MakeTileKey({1000, 35, 10, 101}), "rs_z_a_2t");
    EXPECT_EQ(MakeTileKey({0, 0, 0, 101}), "0_0_0_2t");
}

QImage Tile()
{
    QImage image(256, 256, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return image;
}

TEST(ImageCache, CountsDecodedBytesAndRefusesTooLarge)
{
    TileImageCache cache;
    cache.SetLimit(600000);
    const QImage image = Tile();
    // 256 * 256 pixels of 4 bytes each. Two such images make 524288 and fit the limit of 600000; a
    // third would make 786432.
    EXPECT_EQ(image.sizeInBytes(), 262144);
    EXPECT_TRUE(cache.Insert({1, 1, 1, 101}, image, 262144));
    EXPECT_TRUE(cache.Insert({2, 1, 1, 101}, image, 262144));
    // One byte over the limit. The total checked next shows that the refusal evicted neither of
    // the other tiles.
    EXPECT_FALSE(cache.Insert({3, 1, 1, 101}, image, 600001));
    EXPECT_EQ(cache.GetTotalSize(), 524288);
    ASSERT_NE(cache.Find({1, 1, 1, 101}), nullptr);
    // The third tile evicts the least recently used one, which Find has made the second.
    EXPECT_TRUE(cache.Insert({3, 1, 1, 101}, image, 262144));
    EXPECT_NE(cache.Find({1, 1, 1, 101}), nullptr);
    EXPECT_EQ(cache.Find({2, 1, 1, 101}), nullptr);
    EXPECT_EQ(cache.GetTotalSize(), 524288);
}

// A model of the cache: the tiles from most to least recently used with their sizes.
TEST(ImageCache, RandomOperationsKeepMapListAndTotalInStep)
{
    TileImageCache cache;
    cache.SetLimit(1000);
    std::list<std::pair<MapTile, int>> model;
    // The fixed seed makes a failing step repeatable.
    std::mt19937 random(29);
    // One pixel is enough, because the cache counts the size passed to Insert and does not measure
    // the image.
    const QImage image(1, 1, QImage::Format_ARGB32);
    auto findInModel = [&model](const MapTile& tile) {
        return std::find_if(model.begin(), model.end(),
                            [&tile](const auto& entry) { return entry.first == tile; });
    };
    for (int step = 0; step < 5000; ++step) {
        // Only 20 different tiles, so that hits and replacements come up often.
        const MapTile tile{static_cast<int>(random() % 20), 0, 1, 101};
        // Of the ten values, 0 to 3 find, 4 to 8 insert and 9 evicts.
        const int operation = static_cast<int>(random() % 10);
        if (operation < 4) {
            const bool found = cache.Find(tile) != nullptr;
            const auto entry = findInModel(tile);
            ASSERT_EQ(found, entry != model.end());
            if (found)
                model.splice(model.begin(), model, entry);
        } else if (operation < 9) {
            // Operation 8 gives sizes from 900 to 1199, so some exceed the limit and are refused;
            // the other inserts stay below 300.
            const int size = static_cast<int>(random() % 300) + (operation == 8 ? 900 : 0);
            const auto entry = findInModel(tile);
            // Erased even when the new size will not fit, as Insert drops the old image before it
            // refuses.
            if (entry != model.end())
                model.erase(entry);
            const bool fits = size <= 1000;
            EXPECT_EQ(cache.Insert(tile, image, size), fits);
            int total = 0;
            for (const auto& kept : model)
                total += kept.second;
            // Mirrors the eviction in Insert: the older entries must shrink to the limit less the
            // new size before the new one goes in front.
            while (fits && total > 1000 - size) {
                total -= model.back().second;
                model.pop_back();
            }
            if (fits)
                model.emplace_front(tile, size);
        } else {
            cache.Evict(500);
            int total = 0;
            for (const auto& kept : model)
                total += kept.second;
            while (total > 500) {
                total -= model.back().second;
                model.pop_back();
            }
        }
        int total = 0;
        std::list<MapTile> order;
        for (const auto& kept : model) {
            total += kept.second;
            order.push_back(kept.first);
        }
        // Assertions rather than expectations, since after the first mismatch the model and the
        // cache would differ at every later step.
        ASSERT_EQ(cache.GetTotalSize(), total) << "step " << step;
        ASSERT_EQ(cache.GetUsageOrder(), order) << "step " << step;
        ASSERT_EQ(cache.GetCount(), model.size());
    }
}

}  // namespace
