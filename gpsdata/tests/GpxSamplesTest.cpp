/*
 * Loads whole sample files from disk and compares the resulting documents with known values, which
 * covers the path from file through parser to records in one go. The expected numbers belong to
 * the samples, so editing a sample means editing its figures here. LoadGpxForTest reports a failed
 * load but still returns a document, so sizes and pointers are mostly checked with ASSERT before
 * they are used. SegmentPoint finds a point by its index in the segment, whichever chunk holds it.
 */
#include <gtest/gtest.h>

#include "core/TimeConv.h"
#include "gpsdata/tests/GpxTestLoad.h"
#include "testsupport/TestPaths.h"

using namespace Gpx;

namespace {

// The expected position, height and time of one point. The time is kept as XML text and goes
// through TimeConv when compared, so a row can be checked against the file by eye.
struct PointFacts
{
    double lat;
    double lon;
    double ele;
    const char* time;
};

// Coordinates are compared exactly, without a tolerance, so the literals need as many digits as
// the sample has. The caller's text names the file and the point in a failure message.
void ExpectPoint(const Waypoint& point, const PointFacts& facts, const std::string& where)
{
    EXPECT_EQ(point.lat, facts.lat) << where;
    EXPECT_EQ(point.lon, facts.lon) << where;
    EXPECT_EQ(point.ele, facts.ele) << where;
    EXPECT_EQ(point.time, TimeConv::FromXmlTime(facts.time)) << where;
    // Two null times could compare equal, so this makes sure that a real time was read.
    EXPECT_FALSE(point.time.IsNull()) << where;
    EXPECT_TRUE(point.valid) << where;
}

}  // namespace

// For every sample: version, counts of waypoints and points per segment, the first point of
// the first segment and the last point of the last one.
TEST(GpxSamples, EveryTrackSampleReadsWhole)
{
    // The segment sizes run through the tracks in order as one flat list, so they don't show where
    // a track ends. A position of 0, 0, as in the vivosmart sample, is an ordinary valid point.
    const struct
    {
        const char* file;
        Version version;
        size_t waypoints;
        std::vector<int> segmentSizes;
        PointFacts first;
        PointFacts last;
    } rows[] = {
        {"wahoo-element-bolt.gpx",
         VERSION_1_0,
         0,
         {315, 6, 775, 5},
         {51.695178347, 8.707621666, 0, "2018-03-20T07:08:44Z"},
         {51.704860032, 8.755921628, 168, "2018-03-20T07:27:30Z"}},
        {"mtk_logger.gpx",
         VERSION_1_0,
         4,
         {2, 813, 2},
         {57.719580948, 12.016372082, 98.47, "2008-01-27T13:03:22.836Z"},
         {57.707408790, 11.971353747, 29.133, "2008-01-27T18:13:31.929Z"}},
        {"nmea.gpx",
         VERSION_1_0,
         0,
         {154},
         {42.530485, -88.121721667, 209.8, "2004-08-07T03:29:08.379Z"},
         {42.530516667, -88.121758333, 221.4, "2004-08-07T03:31:41.370Z"}},
        {"gpx_garmin_extensions.gpx",
         VERSION_1_1,
         1,
         {8},
         {51.506172, -0.035187, 0.137, "2008-08-20T07:04:48Z"},
         {51.506324, -0.035472, -15.244, "2008-08-20T07:04:55Z"}},
        {"garmin-vivosmart-hr.gpx",
         VERSION_1_1,
         0,
         {15},
         {0, 0, 0, "2016-04-07T10:36:04Z"},
         {0, 0, 0, "2016-04-07T10:36:36Z"}},
    };
    for (const auto& row : rows) {
        const GpxMain document = LoadGpxForTest(TestPaths::Sample(row.file));
        EXPECT_EQ(document.header.version, row.version) << row.file;
        EXPECT_EQ(document.waypoints.size(), row.waypoints) << row.file;
        std::vector<int> sizes;
        for (const auto& track : document.tracks)
            for (const auto& segment : track->segments)
                sizes.push_back(segment->GetSize());
        // A mismatch has to end the test here, because front() and back() below need at least one
        // track and one segment.
        ASSERT_EQ(sizes, row.segmentSizes) << row.file;
        const TrackSegment& firstSegment = *document.tracks.front()->segments.front();
        const TrackSegment& lastSegment = *document.tracks.back()->segments.back();
        ExpectPoint(SegmentPoint(firstSegment, 0), row.first, row.file + std::string(" first"));
        // The index counts from 0 over the whole segment, so the last of 154 points is number 153.
        // The loops above have shown the size to be the expected one, which keeps the index in
        // range.
        ExpectPoint(SegmentPoint(lastSegment, lastSegment.GetSize() - 1), row.last,
                    row.file + std::string(" last"));
    }
}

// Goes through a 1.1 file in which the author has an email and a link but no name, which must not
// stop the rest from being read.
TEST(GpxSamples, MetadataHoldsEveryField)
{
    const GpxMain document = LoadGpxForTest(TestPaths::Sample("metadata.gpx"));
    EXPECT_EQ(document.header.version, VERSION_1_1);
    EXPECT_EQ(document.header.creator, L"GPSBabel - https://www.gpsbabel.org");
    EXPECT_EQ(document.header.xmlns, L"http://www.topografix.com/GPX/1/1");
    // Only attributes without a field of their own are listed, so xmlns, version and creator leave
    // this list empty.
    EXPECT_TRUE(document.header.attributes.empty());
    const Metadata& metadata = document.metadata;
    EXPECT_EQ(metadata.name, L"metadata_name");
    EXPECT_EQ(metadata.desc, L"metadata_desc");
    EXPECT_EQ(metadata.author.name, L"");
    EXPECT_EQ(metadata.author.email.id, L"email_id");
    EXPECT_EQ(metadata.author.email.domain, L"email_domain");
    EXPECT_EQ(metadata.author.link.href, L"www.gpsbabel.org");
    EXPECT_EQ(metadata.author.link.text, L"author.link.text");
    EXPECT_EQ(metadata.author.link.type, L"author.link.type");
    EXPECT_EQ(metadata.copyright.author, L"copyright_author");
    EXPECT_EQ(metadata.copyright.year, 2018);
    EXPECT_EQ(metadata.copyright.license, L"GNU General Public License, version 2");
    // The links are indexed below, so a wrong count has to stop the test first.
    ASSERT_EQ(metadata.links.size(), 2u);
    EXPECT_EQ(metadata.links[0].href, L"www.example1.com");
    EXPECT_EQ(metadata.links[0].text, L"link1.text");
    EXPECT_EQ(metadata.links[0].type, L"link2.type");
    EXPECT_EQ(metadata.links[1].href, L"www.example2.com");
    EXPECT_EQ(metadata.links[1].text, L"link2.text");
    EXPECT_EQ(metadata.time, TimeConv::FromXmlTime("1970-01-01T00:00:00Z"));
    // The start of 1970 is a real time. A null time is a state of its own and must not be confused
    // with a time value of zero.
    EXPECT_FALSE(metadata.time.IsNull());
    EXPECT_EQ(metadata.keywords, L"metadata_keywords");
    // In the box x is the longitude and y the latitude, so -75.77 is the western edge and 45.45
    // the southern one.
    EXPECT_EQ(metadata.bounds.min.x, -75.77);
    EXPECT_EQ(metadata.bounds.min.y, 45.45);
    EXPECT_EQ(metadata.bounds.max.x, -75.76);
    EXPECT_EQ(metadata.bounds.max.y, 45.46);

    ASSERT_EQ(document.waypoints.size(), 2u);
    const Waypoint& second = document.waypoints[1];
    EXPECT_EQ(second.lat, 45.46);
    EXPECT_EQ(second.lon, -75.76);
    ASSERT_NE(second.GetAttr(), nullptr);
    EXPECT_EQ(second.GetAttr()->name, L"WPT002");
    EXPECT_EQ(second.GetAttr()->cmt, L"WPT002");
    EXPECT_EQ(second.GetAttr()->desc, L"WPT002");
    // An ordinary waypoint gets no geocache record, so callers have to check the pointer before
    // using it.
    EXPECT_EQ(second.GetGsCache(), nullptr);
    EXPECT_TRUE(document.tracks.empty());
}

// Checks a file whose points carry vendor extensions: the namespace declarations are kept in the
// header, and the standard fields are read as usual.
TEST(GpxSamples, ExtensionSampleWaypointAndTrack)
{
    const GpxMain document = LoadGpxForTest(TestPaths::Sample("gpx_garmin_extensions.gpx"));
    ASSERT_EQ(document.header.attributes.size(), 2u);
    EXPECT_EQ(document.header.attributes[0].first, L"xmlns:gpxx");
    EXPECT_EQ(document.header.attributes[1].second,
              L"http://www.garmin.com/xmlschemas/TrackPointExtension/v1");
    // The northern edge equals the latitude of the last track point, 51.506324, in the table of
    // the first test.
    EXPECT_EQ(document.metadata.bounds.max.y, 51.506324);
    ASSERT_EQ(document.waypoints.size(), 1u);
    const Waypoint& lap = document.waypoints[0];
    ASSERT_NE(lap.GetAttr(), nullptr);
    EXPECT_EQ(lap.GetAttr()->name, L"LAP001");
    EXPECT_EQ(lap.ele, 0.137);
    EXPECT_EQ(lap.time, TimeConv::FromXmlTime("2008-08-20T07:04:48Z"));
    ASSERT_EQ(document.tracks.size(), 1u);
    // The track name looks like a time but is plain text and stays as written. It is one second
    // earlier than the time of the waypoint.
    EXPECT_EQ(document.tracks[0]->attributes.name, L"2008-08-20T07:04:47Z");
    // This is the value ReadTrackAttr returns for a track without a number element.
    EXPECT_EQ(document.tracks[0]->number, -1);
    // Extensions other than the validity flag are not optional elements of the point.
    EXPECT_EQ(SegmentPoint(*document.tracks[0]->segments[0], 0).GetAttr(), nullptr);
}

// Covers optional point elements in two 1.0 files. In one they are checked on the waypoints, in
// the other on a track point.
TEST(GpxSamples, PointAttributesOfLoggerFiles)
{
    const GpxMain logger = LoadGpxForTest(TestPaths::Sample("mtk_logger.gpx"));
    ASSERT_EQ(logger.waypoints.size(), 4u);
    const WptAttributes* first = logger.waypoints[0].GetAttr();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, L"WP000001");
    // FIX_NONE means that the file says "none", which is different from FIX_NOT_GIVEN for a point
    // without a usable fix element.
    EXPECT_EQ(first->fix, FIX_NONE);
    const WptAttributes* second = logger.waypoints[1].GetAttr();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->fix, FIX_3D);
    EXPECT_EQ(second->sat, 8);
    ASSERT_EQ(logger.tracks.size(), 3u);
    // The list counts from 0, so the second track, named "track-2", is at index 1.
    EXPECT_EQ(logger.tracks[1]->attributes.name, L"track-2");
    EXPECT_EQ(logger.tracks[1]->attributes.desc, L"Log every 5 sec, 100 m");

    const GpxMain nmea = LoadGpxForTest(TestPaths::Sample("nmea.gpx"));
    // Track points can have an attribute record just like waypoints, but only if they have
    // optional elements, so the pointer is checked before use.
    const WptAttributes* point = SegmentPoint(*nmea.tracks[0]->segments[0], 0).GetAttr();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->geoidheight, -34.2);
    EXPECT_EQ(point->fix, FIX_3D);
    EXPECT_EQ(point->sat, 5);
    EXPECT_EQ(point->hdop, 1.6);
    EXPECT_EQ(point->vdop, 4.5);
    EXPECT_EQ(point->pdop, 4.9);
}
