// Documents of more tags and attributes than one tree of them may hold are walked element by
// element: an ordinary large track opens, the walk reads what the whole-document parse reads,
// and a document that is large for no track's sake is still refused with its reason.
#include <fstream>

#include <gtest/gtest.h>

#include "TrackReadContract.h"
#include "core/String.h"
#include "core/TimeConv.h"
#include "external/tinyxmlhelper/TinyXmlHelper.h"
#include "gpsdata/GpxTrackReader.h"
#include "gpsdata/KmlTrackReader.h"
#include "gpsdata/tests/GpxTestLoad.h"
#include "testsupport/HostileText.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestPaths.h"

namespace {

// Two days of 1 Hz logging, a million tags and attributes: head, one line per point, tail. The
// point's fields are @LON@, @LAT@, @ELE@ and @TIME@, written locale-free.
std::string WriteLarge(const std::string& head, const std::string& point, const std::string& tail)
{
    // The stream closes and flushes in its destructor when the function returns, so a caller can
    // open the returned path at once.
    const std::string path = TestPaths::MakeTempDir() + "/large";
    std::ofstream out(path, std::ios::binary);
    out << head;
    const Time start(2024, 5, 1, 0, 0, 0, 0);
    // At one point a second, 130000 points last 36 h 6 min 40 s. The tests rely on the last one, i
    // = 129999: latitude 48 + 0.129999 = 48.129999, altitude 129999 % 1000 = 999, time
    // 2024-05-02T12:06:39Z. Whoever changes the count, the start or a step has to change those
    // expectations too.
    for (int i = 0; i < 130000; ++i) {
        // Six decimals match the step of 1e-6 degrees, so neighbouring points keep distinct
        // positions; with fewer digits they would round together.
        out << HostileText::Substitute(
            point, {{"LON", String::FtoaA(11 + i * 1e-6, 6)},
                    {"LAT", String::FtoaA(48 + i * 1e-6, 6)},
                    {"ELE", std::to_string(i % 1000)},
                    {"TIME", TimeConv::ToXmlTime(start + TimeSpan::FromSeconds(i),
                                                 TimeConv::MillisecondsNever)}});
    }
    out << tail;
    return path;
}

// Two attributes, three start tags and three end tags make eight a point, so 1,040,000 for the
// 130000 points.
const char* const GPX_POINT =
    "<trkpt lon=\"@LON@\" lat=\"@LAT@\"><ele>@ELE@</ele><time>@TIME@</time></trkpt>\n";
// KML puts longitude before latitude, both in one element with the altitude. Five elements, each
// opened and closed, make ten tags a point.
const char* const KML_POINT =
    "<Placemark><Point><coordinates>@LON@,@LAT@,@ELE@</coordinates>"
    "</Point><TimeStamp><when>@TIME@</when></TimeStamp></Placemark>\n";

// The bars and the final semicolon keep the borders between fields visible: text "ab" with type
// "c" gives "ab|c|;", while "a" with "bc" gives "a|bc|;".
std::string Dump(const Gpx::Link& link)
{
    return String::WideToUtf8(link.text + L"|" + link.type + L"|" + link.href) + ";";
}

// Every field the readers fill, for comparing two reads of one file.
std::string Dump(const Gpx::GpxMain& d)
{
    auto u = [](const std::wstring& text) { return String::WideToUtf8(text) + ";"; };
    const Gpx::Metadata& m = d.metadata;
    std::string text = u(d.header.xmlns) + std::to_string(d.header.version) + u(d.header.creator);
    for (const auto& attribute : d.header.attributes)
        text += u(attribute.first + L"=" + attribute.second);
    text += "\n" + u(m.name) + u(m.desc) + u(m.author.name) + u(m.author.email.id) +
            Dump(m.author.link) + u(m.copyright.author) + std::to_string(m.copyright.year) +
            u(m.keywords) + TimeConv::ToXmlTime(m.time, TimeConv::MillisecondsAlways) +
            std::to_string(m.bounds.max.x) + "\n";
    for (const Gpx::Link& link : m.links)
        text += Dump(link);
    auto point = [&](const Gpx::Waypoint& p) {
        // std::to_string writes a double with six decimals, so two reads that differ by less than
        // that in a coordinate count as equal.
        text += std::to_string(p.lat) + " " + std::to_string(p.lon) + " " + std::to_string(p.ele) +
                " " + TimeConv::ToXmlTime(p.time, TimeConv::MillisecondsAlways) + " " +
                std::to_string(p.valid);
        // Attributes and cache data are optional and null when a point has none. An attribute
        // object with empty fields still adds its separators and zeros, so the dump tells it apart
        // from no object at all.
        if (const Gpx::WptAttributes* a = p.GetAttr())
            text += " " + u(a->name) + u(a->desc) + std::to_string(a->sat) + " " +
                    std::to_string(a->fix) + " " + std::to_string(a->links.size());
        if (const GsCache* cache = p.GetGsCache())
            text += " cache " + u(cache->name) + std::to_string(cache->logs.size());
        text += "\n";
    };
    for (const Gpx::Waypoint& waypoint : d.waypoints)
        point(waypoint);
    for (const auto& track : d.tracks) {
        text += "trk " + u(track->attributes.name) + u(track->attributes.desc) +
                std::to_string(track->number) + " " +
                std::to_string(track->attributes.links.size());
        for (const auto& segment : track->segments) {
            // The size the segment reports is dumped beside the points found in its chunks, so a
            // count that disagrees between two reads shows up even when the points match.
            text += "\ntrkseg " + std::to_string(segment->GetSize()) + "\n";
            for (const Gpx::WaypointChunk& chunk : segment->GetChunks())
                for (const Gpx::Waypoint& p : chunk.points)
                    point(p);
        }
    }
    return text;
}

TEST(LargeXml, AGpxTrackOfAMillionTagsOpensWithEveryPoint)
{
    // Small elements surround the large segment on purpose. The name and the waypoint come before
    // it and the track number after it, so the walk has to pick up again correctly once the points
    // end. The route's point must turn up neither as a waypoint nor as a track.
    const std::string path = WriteLarge(
        "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\"><metadata><name>Two days</name></metadata>"
        "<wpt lat=\"48\" lon=\"11\"><name>Start</name></wpt><rte><rtept lat=\"1\" lon=\"2\"/></rte>"
        "<trk><name>Ride</name><trkseg>\n",
        GPX_POINT, "</trkseg><number>3</number></trk></gpx>\n");
    const Gpx::GpxMain document = LoadGpxForTest(path);
    EXPECT_EQ(document.metadata.name, L"Two days");
    // The sizes are asserted, not merely expected, because the lines after them index into these
    // lists.
    ASSERT_EQ(document.waypoints.size(), 1u);
    ASSERT_NE(document.waypoints[0].GetAttr(), nullptr);
    EXPECT_EQ(document.waypoints[0].GetAttr()->name, L"Start");
    ASSERT_EQ(document.tracks.size(), 1u);
    EXPECT_EQ(document.tracks[0]->attributes.name, L"Ride");
    EXPECT_EQ(document.tracks[0]->number, 3);
    ASSERT_EQ(document.tracks[0]->segments.size(), 1u);
    const Gpx::TrackSegment& segment = *document.tracks[0]->segments[0];
    ASSERT_EQ(segment.GetSize(), 130000);
    // 130000 points in 13 chunks are 10000 a chunk.
    EXPECT_EQ(segment.GetChunks().size(), 13u);
    const Gpx::Waypoint& last = SegmentPoint(segment, 129999);
    EXPECT_NEAR(last.lat, 48.129999, 1e-9);
    EXPECT_EQ(last.ele, 999);
    EXPECT_EQ(last.time, TimeConv::FromXmlTime("2024-05-02T12:06:39Z"));

    // The same file goes once more through the track reader, which has to report each point as
    // valid and end with DONE.
    GpxTrackReader reader;
    const ContractedRead read =
        ReadUnderContract(reader, TrackFormats::GpxXml(), String::Utf8ToWide(path));
    EXPECT_EQ(read.breach, "");
    EXPECT_EQ(read.status, TrackConvTask::DONE);
    EXPECT_EQ(read.validPoints, 130000u);
}

TEST(LargeXml, AKmlTrackOfAMillionTagsOpensWithEveryPoint)
{
    // The empty second Document follows the large one, so it is found only if the walk goes on
    // past the end of the first. It still makes a track, with index 1 in the file; the empty
    // Folder makes none.
    const std::string path = WriteLarge("<kml><Document><name>Two days</name><Folder/>\n",
                                        KML_POINT, "</Document><Document/></kml>\n");
    KmlTrackReader reader;
    const ContractedRead read =
        ReadUnderContract(reader, TrackFormats::GoogleEarth(), String::Utf8ToWide(path));
    EXPECT_EQ(read.breach, "");
    ASSERT_EQ(read.status, TrackConvTask::DONE);
    ASSERT_EQ(read.tracks.size(), 2u);
    EXPECT_EQ(read.tracks[0].GetMetadata().name, L"Two days");
    ASSERT_EQ(read.tracks[0].GetPoints().size(), 130000u);
    EXPECT_EQ(read.tracks[0].GetPoints().back().altitude, 999);
    EXPECT_EQ(read.tracks[1].GetIndexInFile(), 1);
}

// Beside its points and waypoints, a document keeps to what one tree may hold.
TEST(LargeXml, ADocumentLargeBesideItsTrackIsRefusedWithItsReason)
{
    std::string junk;
    // One element more than the limit of 1000000, so the junk alone exceeds it whatever stands
    // beside it.
    for (int i = 0; i < 1000001; ++i)
        junk += "<x/>";
    const std::string path = TestPaths::MakeTempDir() + "/junk.gpx";
    TestFiles::Write(path, "<gpx><metadata/>" + junk +
                               "<trk><trkseg><trkpt lat=\"1\" lon=\"2\"/>"
                               "</trkseg></trk></gpx>");
    GpxFile file;
    Gpx::GpxMain document;
    // The reason is checked as well as the failure, since a document refused for some other cause
    // would also return false.
    EXPECT_FALSE(file.Load(String::Utf8ToWide(path), &document));
    EXPECT_NE(file.GetErrorDesc().find(L"more than 1000000 tags and attributes"), std::string::npos)
        << String::WideToUtf8(file.GetErrorDesc());
    // A route is passed over, however large.
    TestFiles::Write(path, "<gpx><rte>" + junk +
                               "</rte><trk><trkseg><trkpt lat=\"1\" lon=\"2\"/>"
                               "</trkseg></trk></gpx>");
    // The same junk inside a route no longer counts against the limit, and the track after the
    // route is still read.
    EXPECT_EQ(LoadGpxForTest(path).tracks.size(), 1u);
}

TEST(LargeXml, TheWalkReadsEverySampleAsTheWholeDocumentParse)
{
    std::vector<std::string> paths = {BRV_TEST_DATA_DIR "/geocache.gpx",
                                      BRV_TEST_DATA_DIR "/pim/three-tracks.gpx"};
    for (const char* name : {"garmin-vivosmart-hr.gpx", "gpx_garmin_extensions.gpx", "metadata.gpx",
                             "mtk_logger.gpx", "nmea.gpx", "wahoo-element-bolt.gpx"})
        paths.push_back(TestPaths::Sample(name));
    for (const std::string& path : paths) {
        // The first read has to come before the threshold is lowered; otherwise both dumps would
        // come from the walk and the comparison would prove nothing.
        const std::string whole = Dump(LoadGpxForTest(path));
        // A threshold of 0 sends even these small samples through the walk. The call returns the
        // former value, which is put back before the comparison because the setting outlives this
        // test and would change how later ones read.
        const size_t threshold = TinyXmlHelper::SetWalkThreshold(0);
        const std::string walked = Dump(LoadGpxForTest(path));
        TinyXmlHelper::SetWalkThreshold(threshold);
        EXPECT_EQ(walked, whole) << path;
    }
}

}  // namespace
