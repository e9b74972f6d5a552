/*
 * Checks how the groundspeak cache data of a waypoint end up in a GsCache record. Three tests load
 * a whole fixture file and look at the records attached to its waypoints, and the last one calls
 * ReadGsCache directly on small XML strings. The records belong to the waypoints, so the loaded
 * document has to outlive the pointers taken from it.
 */
#include <gtest/gtest.h>

#include "core/TimeConv.h"
#include "gpsdata/GpxFile.h"
#include "gpsdata/GsCacheReader.h"
#include "gpsdata/tests/GpxTestLoad.h"
#include "gpsdata/tests/XmlTestDocument.h"

namespace {

// The directory macro is joined to the file name at compile time, so the build has to define it as
// a string literal. Each test loads its own document and shares nothing with the others.
Gpx::GpxMain LoadGeocacheFixture()
{
    return LoadGpxForTest(BRV_TEST_DATA_DIR "/geocache.gpx");
}

}  // namespace

TEST(GsCacheReader, ReadsEveryFieldOfACache)
{
    const Gpx::GpxMain document = LoadGeocacheFixture();
    ASSERT_EQ(document.waypoints.size(), 3u);
    const GsCache* cache = document.waypoints[0].GetGsCache();
    ASSERT_NE(cache, nullptr);
    // Waypoints that were copied while loading must have given their shares back, which leaves one
    // holder.
    EXPECT_EQ(cache->shareCount.value, 1);
    EXPECT_EQ(cache->id, 98765);
    EXPECT_TRUE(cache->available);
    EXPECT_FALSE(cache->archived);
    EXPECT_EQ(cache->name, L"Old Mill & Bridge");
    EXPECT_EQ(cache->placedBy, L"Ann");
    EXPECT_EQ(cache->owner.id, 42);
    EXPECT_EQ(cache->owner.name, L"Ann B.");
    EXPECT_EQ(cache->type, L"Traditional Cache");
    EXPECT_EQ(cache->container, L"Small");
    ASSERT_EQ(cache->attributes.size(), 2u);
    EXPECT_EQ(cache->attributes[0].id, 14);
    EXPECT_EQ(cache->attributes[0].inc, 0);
    EXPECT_EQ(cache->attributes[1].id, 6);
    EXPECT_EQ(cache->attributes[1].inc, 1);
    EXPECT_EQ(cache->attributes[1].text, L"Recommended for kids");
    // Ratings are stored in half points so that they fit an int: 7 stands for 3.5.
    EXPECT_EQ(cache->difficulty, 7);
    EXPECT_EQ(cache->terrain, 0);
    EXPECT_EQ(cache->country, L"Switzerland");
    EXPECT_EQ(cache->state, L"Z\u00fcrich");
    EXPECT_TRUE(cache->shortDescription.flag);
    EXPECT_FALSE(cache->longDescription.flag);  // tRuE is no true
    // Markup in a description is kept as text. Whether it is to be taken as HTML is up to the
    // flag, which is read separately.
    EXPECT_EQ(cache->longDescription.text, L"<p>Long</p>");
    EXPECT_EQ(cache->encodedHints, L"Under the stone");
    EXPECT_TRUE(cache->extraAttributes.empty());
}

TEST(GsCacheReader, LogsAndTravelBugs)
{
    const Gpx::GpxMain document = LoadGeocacheFixture();
    const GsCache* cache = document.waypoints[0].GetGsCache();
    ASSERT_NE(cache, nullptr);
    ASSERT_EQ(cache->logs.size(), 2u);
    const GsLog& found = cache->logs[0];
    EXPECT_EQ(found.id, 1001);
    EXPECT_EQ(found.date, TimeConv::FromXmlTime("2008-05-01T12:00:00Z"));
    EXPECT_EQ(found.type, L"Found it");
    EXPECT_EQ(found.finder.id, 7);
    EXPECT_EQ(found.finder.name, L"Bob");
    EXPECT_EQ(found.text.text, L"Nice one");
    EXPECT_FALSE(found.text.flag);
    EXPECT_EQ(found.latitude, 47.51);
    EXPECT_EQ(found.longitude, 8.26);
    const GsLog& note = cache->logs[1];
    // A log is kept even without a date or position. Its date is then null and its coordinates are
    // 0, so code that uses a log has to check the date first.
    EXPECT_TRUE(note.date.IsNull());
    EXPECT_EQ(note.latitude, 0);
    EXPECT_EQ(note.longitude, 0);
    EXPECT_TRUE(note.text.flag);
    ASSERT_EQ(cache->travelBugs.size(), 1u);
    EXPECT_EQ(cache->travelBugs[0].id, 55);
    EXPECT_EQ(cache->travelBugs[0].ref, L"TB12AB");
    EXPECT_EQ(cache->travelBugs[0].name, L"Rubber Duck");
}

// A waypoint without cache data gets a null pointer, while a cache with hardly any content still
// gets a record with default values.
TEST(GsCacheReader, WaypointsWithoutCacheGetNoRecord)
{
    const Gpx::GpxMain document = LoadGeocacheFixture();
    ASSERT_EQ(document.waypoints.size(), 3u);
    EXPECT_EQ(document.waypoints[1].GetGsCache(), nullptr);
    const GsCache* bare = document.waypoints[2].GetGsCache();
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->id, 0);
    EXPECT_FALSE(bare->available);  // "1" is no true
    EXPECT_TRUE(bare->archived);
    EXPECT_EQ(bare->difficulty, 0);
    // The two optional records are independent: having a cache doesn't create a WptAttributes
    // record.
    EXPECT_EQ(document.waypoints[2].GetAttr(), nullptr);
}

TEST(GsCacheReader, RatingsAsHalfPoints)
{
    const struct
    {
        const char* difficulty;
        int halves;
    } rows[] = {{"1.5", 3},    {"2.75", 5},           {"3.5", 7},     {"", 0}, {"abc", 0},
                {"-1.75", -3}, {"1e300", 2147483647}, {"5 stars", 10}};
    for (const auto& row : rows) {
        XmlTestDocument xml(std::string("<wpt><groundspeak:cache><groundspeak:difficulty>") +
                            row.difficulty + "</groundspeak:difficulty></groundspeak:cache></wpt>");
        GsCache cache;
        // This name must be gone after the read: a reused record is reset first, so nothing of an
        // earlier cache shows through.
        cache.name = L"filled in place";
        ASSERT_TRUE(ReadGsCache(xml.RootHandle(), cache));
        EXPECT_EQ(cache.difficulty, row.halves) << row.difficulty;
        EXPECT_EQ(cache.name, L"");
    }
    // Without a cache element the record isn't reset either, so false means that it is unchanged.
    XmlTestDocument none("<wpt/>");
    GsCache untouched;
    untouched.name = L"kept";
    EXPECT_FALSE(ReadGsCache(none.RootHandle(), untouched));
    EXPECT_EQ(untouched.name, L"kept");
}
