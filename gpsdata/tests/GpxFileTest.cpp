
/*
 * Checks how GPX files are read into a document: points split into chunks, bad files refused with
 * a reason, odd numbers and white space in texts. Inputs are fixed samples or texts written by
 * WriteTempFile. Files that should load mostly go through LoadGpxForTest and the bad ones through
 * LoadFailure, which also checks that the target document stays as it was.
 */
#include <gtest/gtest.h>

#include "gpsdata/tests/GpxTestLoad.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestPaths.h"

using namespace Gpx;

namespace {

// Asks for a temporary directory on each call, so tests can use the same file name again.
std::string WriteTempFile(const std::string& name, const std::string& text)
{
    const std::string path = TestPaths::MakeTempDir() + "/" + name;
    TestFiles::Write(path, text);
    return path;
}

// The latitude is the point's number, so a point read back tells its place in the file. It runs
// far past 90, which the loader must not reject or clamp for the chunk test to work.
std::string DocumentWithPoints(int count)
{
    std::string text = "<gpx version=\"1.1\"><trk><trkseg>";
    for (int i = 0; i < count; ++i)
        text += "<trkpt lat=\"" + std::to_string(i) + "\" lon=\"1\"/>";
    return text + "</trkseg></trk></gpx>";
}

// Loads a file that must fail; returns the loader's reason.
std::string LoadFailure(const std::string& path)
{
    GpxMain document;
    // A name set beforehand shows whether a failing load has touched the target: a caller's
    // document must survive a bad file.
    document.metadata.name = L"kept";
    GpxFile file;
    EXPECT_FALSE(file.Load(String::Utf8ToWide(path), &document)) << path;
    EXPECT_EQ(document.metadata.name, L"kept") << path;
    return String::WideToUtf8(file.GetErrorDesc());
}

}  // namespace

TEST(GpxFile, PointsGoIntoChunksOfTenThousand)
{
    // 25001 points fill two chunks and leave 5001. Exactly 20000 must not leave an empty third
    // chunk, and no points give no chunk, though the segment itself is still there.
    const struct
    {
        int points;
        std::vector<int> chunks;
    } rows[] = {{25001, {10000, 10000, 5001}}, {20000, {10000, 10000}}, {3, {3}}, {0, {}}};
    for (const auto& row : rows) {
        const GpxMain document =
            LoadGpxForTest(WriteTempFile("points.gpx", DocumentWithPoints(row.points)));
        ASSERT_EQ(document.tracks.size(), 1u);
        ASSERT_EQ(document.tracks[0]->segments.size(), 1u);
        const TrackSegment& segment = *document.tracks[0]->segments[0];
        std::vector<int> sizes;
        for (const WaypointChunk& chunk : segment.GetChunks())
            sizes.push_back(chunk.GetCount());
        EXPECT_EQ(sizes, row.chunks) << row.points;
        if (row.points > 0) {
            // Finds a point by its number across chunks: 25000 is the last of the third chunk, at
            // position 5000 in it.
            EXPECT_EQ(SegmentPoint(segment, row.points - 1).lat, row.points - 1);
        }
    }
}

TEST(GpxFile, BadInputFailsWithAReason)
{
    const std::string dir = TestPaths::MakeTempDir();
    // For a wrong root the reason must name the element found. The binary text is given its length
    // of 8, because it begins with a zero byte and would otherwise end up empty.
    const struct
    {
        std::string what;
        std::string path;
        std::string reasonHolds;
    } rows[] = {
        {"truncated", BRV_TEST_DATA_DIR "/truncated.gpx", ""},
        {"wrong root", BRV_TEST_DATA_DIR "/wrong-root.gpx", "\"kml\""},
        {"missing", dir + "/missing.gpx", ""},
        {"directory", dir, ""},
        {"empty", WriteTempFile("empty.gpx", ""), ""},
        {"no element", WriteTempFile("blank.gpx", "<?xml version=\"1.0\"?>\n"), ""},
        {"binary", WriteTempFile("binary.gpx", std::string("\x00\xff\xfe<gpx\x01", 8)), ""},
    };
    for (const auto& row : rows) {
        const std::string reason = LoadFailure(row.path);
        EXPECT_FALSE(reason.empty()) << row.what;
        EXPECT_NE(reason.find(row.reasonHolds), std::string::npos) << row.what << ": " << reason;
    }
}

// TinyXML parses nested elements recursively; absurd depths must be refused, not overflow
// the stack.
TEST(GpxFile, DeepNestingIsRefused)
{
    const int depth = 100000;
    // The document is well formed, so its depth is the only ground for refusing it.
    std::string text = "<gpx version=\"1.1\">";
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    text += "</gpx>";
    // The text searched for proves that the depth check refused the file, not some parse error.
    // The whole text is 700025 bytes and the opening tags end at 300019, so the half used next
    // still has all 100000 levels opened and only about 12500 closed.
    EXPECT_NE(LoadFailure(WriteTempFile("deep.gpx", text)).find("nest deeper"), std::string::npos);
    // Unclosed as well: a truncated deep document.
    EXPECT_FALSE(
        LoadFailure(WriteTempFile("deep-open.gpx", text.substr(0, text.size() / 2))).empty());
}

TEST(GpxFile, HostileNumbersReadAsZeroOrTheirLeadingDigits)
{
    const GpxMain document = LoadGpxForTest(BRV_TEST_DATA_DIR "/hostile-numbers.gpx");
    const TAABox2<double>& bounds = document.metadata.bounds;
    // Each number is read on its own: three of the bounds fall back to 0 while the fourth keeps
    // its 12.5.
    EXPECT_EQ(bounds.min.y, 0);
    EXPECT_EQ(bounds.min.x, 0);
    EXPECT_EQ(bounds.max.y, 0);
    EXPECT_EQ(bounds.max.x, 12.5);
    ASSERT_EQ(document.waypoints.size(), 1u);
    // The waypoint stays in the list at (0, 0), which is a real place, so only the valid flag
    // tells that it has no position.
    EXPECT_EQ(document.waypoints[0].lat, 0);
    EXPECT_EQ(document.waypoints[0].lon, 0);
    EXPECT_FALSE(document.waypoints[0].valid) << "no coordinates, no valid point";
    ASSERT_EQ(document.tracks.size(), 1u);
    const TrackSegment& segment = *document.tracks[0]->segments[0];
    EXPECT_EQ(SegmentPoint(segment, 0).lat, 0);  // "47.5abc" is no number
    // The longitude is kept although the latitude is unusable; one missing coordinate is enough to
    // make the point invalid.
    EXPECT_EQ(SegmentPoint(segment, 0).lon, -8.25);
    EXPECT_TRUE(SegmentPoint(segment, 0).time.IsNull());
    EXPECT_FALSE(SegmentPoint(segment, 0).valid) << "no latitude, no valid point";
    EXPECT_EQ(SegmentPoint(segment, 1).lat, 0);
    EXPECT_FALSE(SegmentPoint(segment, 1).valid);
    // Numbers that fit a double but no receiver reports are no value.
    const Waypoint& absurd = SegmentPoint(segment, 2);
    EXPECT_EQ(absurd.ele, 0);
    // The attributes are reached through a pointer, so it is checked before the values are read.
    // They exist here even though each value checked is 0.
    ASSERT_NE(absurd.GetAttr(), nullptr);
    EXPECT_EQ(absurd.GetAttr()->sat, 0);
    EXPECT_EQ(absurd.GetAttr()->hdop, 0);
    EXPECT_EQ(absurd.GetAttr()->magvar, 0);
}

TEST(GpxFile, HugeAttributeValue)
{
    // A double ends near 1.8e308, so two million digits before the point overflow and must give 0,
    // not infinity. The same digits after the point only add precision and round to 0.777...
    const std::string digits(2000000, '7');
    const std::string text =
        "<gpx version=\"1.1\"><wpt lat=\"" + digits + "\" lon=\"0." + digits + "\"/></gpx>";
    const GpxMain document = LoadGpxForTest(WriteTempFile("huge.gpx", text));
    ASSERT_EQ(document.waypoints.size(), 1u);
    EXPECT_EQ(document.waypoints[0].lat, 0);  // does not fit a double
    EXPECT_NEAR(document.waypoints[0].lon, 0.7777777, 1e-6);
}

TEST(GpxFile, ErrorTextIsClearedBySuccessAndLoadWithoutTargetWorks)
{
    GpxFile file;
    GpxMain document;
    EXPECT_FALSE(file.Load(L"" BRV_TEST_DATA_DIR "/truncated.gpx", &document));
    EXPECT_FALSE(file.GetErrorDesc().empty());
    // A copy takes the error text along, so the reason can outlive the next load of the original.
    const GpxFile copy(file);
    EXPECT_EQ(copy.GetErrorDesc(), file.GetErrorDesc());
    EXPECT_TRUE(file.Load(L"" BRV_TEST_DATA_DIR "/geocache.gpx", &document));
    EXPECT_TRUE(file.GetErrorDesc().empty());
    // Without a target the result still tells whether the file can be read.
    EXPECT_TRUE(file.Load(L"" BRV_TEST_DATA_DIR "/geocache.gpx", nullptr));
}

TEST(GpxFile, WhiteSpaceInTextsIsKept)
{
    const GpxMain document = LoadGpxForTest(
        WriteTempFile("space.gpx",
                      "<gpx version=\"1.1\"><metadata><name>  two  spaces </name></metadata>"
                      "</gpx>"));
    // TinyXML by default condenses white space, which would give "two spaces"; the loader has to
    // work without that.
    EXPECT_EQ(document.metadata.name, L"  two  spaces ");
}
