/*
 * Loads GPX files through the streaming parser and through the whole-document load and expects the
 * same result from both. Most documents are written to a temporary folder first; Stream tells how
 * the streaming parser alone ends, and ExpectSameOutcome compares the two complete loads. Around
 * that comparison stand tests of what has no equal on both sides: files cut off, refusals with
 * their reasons, limits on points and held bytes, the room segments keep and a file that grows
 * while it is read. The tests that lower the parser's limits change settings that outlast them and
 * must put the old ones back.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include "GpxPointCheck.h"
#include "TestFiles.h"
#include "TrackDump.h"
#include "core/String.h"
#include "testsupport/TestPaths.h"
#include "trackio/GpxParsedDocument.h"
#include "trackio/GpxStreamParser.h"
#include "trackio/GpxTrackLoader.h"
#include "trackio/OperationProgress.h"

namespace {

const char* const kSamples[] = {"gpx_garmin_extensions.gpx",
                                "garmin-vivosmart-hr.gpx",
                                "metadata.gpx",
                                "mtk_logger.gpx",
                                "nmea.gpx",
                                "wahoo-element-bolt.gpx"};

// Loads the file twice, so it has to stay unchanged in between. Status and error are compared as
// well as the content, which makes this useful for documents that fail to load too: both ways must
// then fail alike.
void ExpectSameOutcome(const std::string& path, const std::string& label)
{
    const LoadOutcome streamed = LoadGpx(path, true);
    const LoadOutcome whole = LoadGpx(path, false);
    EXPECT_EQ(streamed.status, whole.status) << label;
    EXPECT_EQ(streamed.error, whole.error) << label;
    EXPECT_EQ(streamed.DumpTree(), whole.DumpTree()) << label;
    EXPECT_EQ(streamed.DumpPoints(), whole.DumpPoints()) << label;
}

// Runs the parser by itself and drops the document it fills. Only the result matters here: a
// complete load may fall back on the whole-document way and would not show whether the stream had
// managed it.
GpxStreamParser::Result Stream(const std::string& path)
{
    GpxParsedDocument document;
    NoOperationProgress progress;
    return GpxStreamParser(TestFiles::Wide(path), GpxTrackLoader::MAX_FILE_SIZE, progress)
        .Parse(document);
}

// Leaves the gpx element open, so each document built on it has to add the closing tag. The ns3
// prefix bound here is the one kStreamPoint uses.
const std::string kStreamHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"t\" "
    "xmlns:ns3=\"http://www.garmin.com/xmlschemas/TrackPointExtension/v1\">\n";
const std::string kStreamPoint =
    "<trkpt lat=\"48.1\" lon=\"11.5\"><ele>520.5</ele><time>2020-01-02T03:04:05.678Z</time>"
    "<extensions><ns3:TrackPointExtension><ns3:hr>140</ns3:hr></ns3:TrackPointExtension>"
    "</extensions></trkpt>\n";

// A document and how the stream is to end on it. At most one of the two flags can be true, since a
// single result is compared with both PARSED and CUT; with both false the stream must end in some
// other way.
struct StreamRow
{
    const char* label;
    std::string content;
    bool streams;  // taken by the streaming parser, not handed to the whole-document load
    // Ends before its document does: the stream keeps what came before, the whole-document
    // load fails.
    bool cut = false;
};

std::vector<StreamRow> StreamRows()
{
    const std::string track =
        "<trk><name>T</name><trkseg>" + kStreamPoint + kStreamPoint + "</trkseg></trk>";
    // Rows that do not stream are as useful as those that do, because all but the cut ones are
    // also loaded both ways and compared. The nul byte is built with an explicit length: a plain
    // literal would end at it and add nothing.
    return {
        {"plain", kStreamHead + track + "</gpx>", true},
        {"crlf",
         "<?xml version=\"1.0\"?>\r\n<gpx>\r\n<trk><trkseg>\r\n" + kStreamPoint +
             "\r\n</trkseg></trk>\r\n</gpx>\r\n",
         true},
        {"comments and cdata",
         kStreamHead +
             "<!-- <trkpt lat=\"1\" lon=\"1\"/> -->\n<trk><name><![CDATA[a<b]]></name><trkseg><!-- "
             "x -->" +
             kStreamPoint + "</trkseg></trk></gpx>",
         true},
        {"entities and quotes",
         kStreamHead + "<trk><name>A &amp; B &#233;</name><trkseg><trkpt lat='1.5' "
                       "lon=\"2.5\"><name>&lt;x&gt;</name></trkpt></trkseg></trk></gpx>",
         true},
        {"legacy encoding",
         "<?xml version=\"1.0\" "
         "encoding=\"ISO-8859-1\"?><gpx><trk><name>&#233;&#x20AC;</name><trkseg>" +
             kStreamPoint + "</trkseg></trk></gpx>",
         true},
        {"multi-byte encoding",
         "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><gpx><trk><name>\x93\xFA\x96\x7B</name>"
         "<trkseg>" +
             kStreamPoint + "</trkseg></trk></gpx>",
         true},
        {"unknown encoding",
         "<?xml version=\"1.0\" encoding=\"x-unknown\"?><gpx><trk><trkseg>" + kStreamPoint +
             "</trkseg></trk></gpx>",
         false},
        {"a byte that is no character of the encoding",
         "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><gpx><trk><name>\x81 </name><trkseg>" +
             kStreamPoint + "</trkseg></trk></gpx>",
         false},
        {"no declaration", "<gpx><trk><trkseg>" + kStreamPoint + "</trkseg></trk></gpx>", true},
        {"references without a declaration",
         "<gpx><trk><name>&#233;&#x20AC;</name><trkseg>" + kStreamPoint + "</trkseg></trk></gpx>",
         true},
        {"empty segments and tracks",
         kStreamHead + "<trk/><trk><trkseg/><trkseg></trkseg><trkseg>" + kStreamPoint +
             "</trkseg></trk></gpx>",
         true},
        {"self-closing points",
         kStreamHead + "<trk><trkseg><trkpt lat=\"1\" lon=\"2\"/><trkpt lat=\"0\" "
                       "lon=\"0\"/></trkseg></trk></gpx>",
         true},
        {"waypoints, routes, metadata after tracks",
         "<gpx version=\"1.0\"><wpt lat=\"1\" lon=\"2\"><name>w</name></wpt><rte><rtept lat=\"1\" "
         "lon=\"1\"/></rte><trk><trkseg>" +
             kStreamPoint + "</trkseg></trk><name>late name</name><desc>d</desc></gpx>",
         true},
        {"segment extensions",
         kStreamHead + "<trk><trkseg>" + kStreamPoint +
             "<extensions><brv:name>S</brv:name><desc>D</desc></extensions></trkseg></trk></gpx>",
         true},
        {"nested track elsewhere",
         kStreamHead + "<extensions><trk><trkseg>" + kStreamPoint + "</trkseg></trk></extensions>" +
             track + "</gpx>",
         true},
        {"comment after root", kStreamHead + track + "</gpx>\n<!-- end -->\n", true},
        {"text after root", kStreamHead + track + "</gpx>\ntrailing words", true},
        {"element after root", kStreamHead + track + "</gpx><gpx/>", false},
        {"byte order mark", "\xEF\xBB\xBF" + kStreamHead + track + "</gpx>", true},
        // The mark makes the document UTF-8, whatever its declaration says.
        {"byte order mark and another encoding",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><gpx><trk><name>\xC3\xA9"
         "</name><trkseg>" +
             kStreamPoint + "</trkseg></trk></gpx>",
         true},
        {"two byte order marks", "\xEF\xBB\xBF\xEF\xBB\xBF" + kStreamHead + track + "</gpx>",
         false},
        {"doctype",
         kStreamHead + "<!DOCTYPE gpx SYSTEM \"http://example.org/gpx.dtd\">" + track + "</gpx>",
         false},
        {"doctype before the root",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE gpx SYSTEM \"http://example.org/gpx.dtd\">\n<gpx>" +
             track + "</gpx>",
         true},
        {"doctype with an internal subset",
         "<?xml version=\"1.0\"?><!DOCTYPE gpx [<!ENTITY e \"x\">]><gpx>" + track + "</gpx>",
         false},
        {"processing instruction", kStreamHead + "<?pi x?>" + track + "</gpx>", false},
        {"invalid utf-8",
         kStreamHead + "<trk><name>a\xE9</name><trkseg>" + kStreamPoint + "</trkseg></trk></gpx>",
         true},
        {"nul byte", kStreamHead + track + std::string("\0", 1) + "</gpx>", false, true},
        {"unquoted attribute",
         kStreamHead + "<trk><trkseg><trkpt lat=1 lon=2/></trkseg></trk></gpx>", false},
        {"duplicate attribute",
         kStreamHead + "<trk><trkseg><trkpt lat=\"1\" lat=\"2\" lon=\"3\"/></trkseg></trk></gpx>",
         false},
        {"mismatched end tag",
         kStreamHead + "<trk><trkseg><trkpt lat=\"1\" lon=\"2\"></trkp></trkseg></trk></gpx>",
         false},
        {"unclosed point",
         kStreamHead + "<trk><trkseg><trkpt lat=\"1\" lon=\"2\"><ele>3</ele></trkseg></trk></gpx>",
         false},
        {"truncated", kStreamHead + "<trk><trkseg>" + kStreamPoint, false, true},
        {"root not gpx", "<?xml version=\"1.0\"?><kml><trk/></kml>", false},
        {"empty", "", false},
        {"white space only", " \n\t ", false},
        {"text before root", "hello <gpx/>", false},
    };
}

std::vector<std::string> GpxFilesIn(const std::string& folder)
{
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".gpx")
            paths.push_back(entry.path().string());
    }
    // A directory iterator gives the entries in no particular order; sorting makes the order of
    // the checks the same on each run.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Roots that bind the extension prefixes the generated points use, each in another way.
const char* const kGeneratedHeads[] = {
    "<gpx version=\"1.1\" xmlns:ns3=\"http://www.garmin.com/xmlschemas/TrackPointExtension/v1\">",
    "<gpx version=\"1.0\" xmlns:gpxtpx=\"http://example.org/other\" "
    "xmlns:other=\"http://www.garmin.com/xmlschemas/TrackPointExtension/v2\">",
    "<gpx xmlns:tp1=\"http://www.garmin.com/xmlschemas/GpxExtensions/v3\">",
};

}  // namespace

TEST(GpxStreaming, SamplesStreamAndLoadAsTheWholeDocumentDoes)
{
    for (const char* name : kSamples) {
        const std::string path = TestPaths::Sample(name);
        // Without this line the comparison below could pass with the stream refusing the sample
        // and both loads reading it whole.
        EXPECT_EQ(Stream(path), GpxStreamParser::PARSED) << name;
        ExpectSameOutcome(path, name);
    }
}

TEST(GpxStreaming, DocumentsByTableLoadAsTheWholeDocumentDoes)
{
    const std::string folder = TestPaths::MakeTempDir();
    for (const StreamRow& row : StreamRows()) {
        // Every row uses the same file name, so a row's content must be written before its loads
        // and is gone with the next row.
        const std::string path = folder + "/doc.gpx";
        TestFiles::Write(path, row.content);
        const GpxStreamParser::Result streamed = Stream(path);
        EXPECT_EQ(streamed == GpxStreamParser::PARSED, row.streams) << row.label;
        EXPECT_EQ(streamed == GpxStreamParser::CUT, row.cut) << row.label;
        // For a cut document the two ways differ on purpose: the stream keeps what it has read,
        // while the whole-document load fails. There is nothing to compare, so only the status is
        // checked.
        if (row.cut)
            EXPECT_EQ(LoadGpx(path).status, TrackLoaderI::LS_CUT_OFF) << row.label;
        else
            ExpectSameOutcome(path, row.label);
    }
}

TEST(GpxStreaming, EveryKeptGpxFileLoadsAsTheWholeDocumentDoes)
{
    const std::string data = BRV_TEST_DATA_DIR;
    for (const std::string& folder :
         {TestPaths::SamplesDir(), data + "/hostile", data + "/../../../fuzz/corpus/gpx"}) {
        // Stops with the folder's name if it is missing; the directory iterator in GpxFilesIn
        // would throw instead.
        ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
        for (const std::string& path : GpxFilesIn(folder)) {
            // What the stream refuses by design (named in CostlyDocumentsAreRefusedWithAReason)
            // reaches no point; a file cut off the whole-document load cannot read.
            const GpxStreamParser::Result streamed = Stream(path);
            if (streamed != GpxStreamParser::REFUSED && streamed != GpxStreamParser::CUT)
                ExpectSameOutcome(path, path);
        }
    }
}

TEST(GpxStreaming, GeneratedDocumentsLoadAsTheWholeDocumentDoes)
{
    // The fixed seed makes the engine give the same numbers on each run.
    std::mt19937 random(1539);
    const std::string path = TestPaths::MakeTempDir() + "/generated.gpx";
    // Head, number of points and separator depend on i alone and repeat every 12 rounds, so 300
    // rounds give each combination 25 times. Round 8, for instance, takes the third head (8 % 3 is
    // 2), three points (1 + 8 % 6) and a comment after each of them (8 % 4 is 0).
    for (int i = 0; i < 300; ++i) {
        std::string content = "<?xml version=\"1.0\"?>\n";
        content += kGeneratedHeads[i % 3];
        content += "<trk><trkseg>\n";
        for (int points = 1 + i % 6; points > 0; --points)
            content += GpxPointCheck::Generate(random) + (i % 4 == 0 ? "<!-- - -->" : "\n");
        content += "</trkseg></trk></gpx>\n";
        TestFiles::Write(path, content);
        // The document itself is the label, so a failure prints the text that caused it.
        ExpectSameOutcome(path, content);
    }
}

TEST(GpxStreaming, PointsAcrossBlockBoundariesAndInvalidBytesThere)
{
    const struct
    {
        const char* label;
        const char* declaration;
        const char* trackName;  // in UTF-8 with a cut sequence
        const char* pointName;  // two letters beyond ASCII
    } rows[] = {
        {"UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "x\xC3\xA9\xE2\x82", "n\xC3\xA9"},
        {"Shift_JIS", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>", "x", "\x93\xFA\x96\x7B"},
    };
    for (const auto& row : rows) {
        // Long enough to cross several read blocks, each with a character cut somewhere.
        std::string content = row.declaration + std::string("\n<gpx version=\"1.1\"><trk><name>") +
                              row.trackName + "</name><trkseg>\n";
        // The running number goes into latitude, height and name, so that no two points are alike
        // and a lost or repeated one shows.
        for (int i = 0; i < 25000; ++i)
            content += "<trkpt lat=\"" + std::to_string(40 + i * 1e-4) + "\" lon=\"7.25\"><ele>" +
                       std::to_string(i) + "</ele><name>" + row.pointName + std::to_string(i) +
                       "</name><time>2021-05-06T07:08:09Z</time></trkpt>\n";
        content += "</trkseg></trk></gpx>\n";
        const std::string path = TestPaths::MakeTempDir() + "/long.gpx";
        TestFiles::Write(path, content);
        // Guards the size the test depends on. With a five-digit number and the UTF-8 name a point
        // takes 113 bytes, so 25000 of them come to about 2.8 million, above the 2097152 asked
        // for. Shortening the points or their number could bring the file below that.
        ASSERT_GT(content.size(), 2u * 1024 * 1024);
        // The broken sequence in the UTF-8 row's track name must not make the parser give up the
        // stream.
        EXPECT_EQ(Stream(path), GpxStreamParser::PARSED) << row.label;
        ExpectSameOutcome(path, row.label);
    }
}

// Points whose comments, CDATA sections and attribute values hold what looks like their end tag,
// often enough that some of them are cut by the end of a read block.
TEST(GpxStreaming, EndTagLookalikesInPointsAcrossBlockBoundaries)
{
    // Four places where the text of a tag is no tag: a comment, a CDATA section and two attribute
    // values, the last of them in single quotes and holding a start tag. With i % 4 each kind
    // occurs in 6250 points.
    const char* const inside[] = {"<!-- </trkpt> -->", "<name><![CDATA[</trkpt>]]></name>",
                                  "<link href=\"</trkpt>\"/>", "<desc a='<trkpt>'>x</desc>"};
    std::string content = kStreamHead + "<trk><trkseg>\n";
    const int points = 25000;
    for (int i = 0; i < points; ++i)
        content += "<trkpt lat=\"47." + std::to_string(100000 + i) + "\" lon=\"7.25\"><ele>" +
                   std::to_string(i) + "</ele>" + inside[i % 4] +
                   "<time>2021-05-06T07:08:09Z</time></trkpt>\n";
    content += "</trkseg></trk></gpx>\n";
    const std::string path = TestPaths::MakeTempDir() + "/lookalikes.gpx";
    TestFiles::Write(path, content);
    ASSERT_GT(content.size(), 2u * 1024 * 1024);
    EXPECT_EQ(Stream(path), GpxStreamParser::PARSED);
    ExpectSameOutcome(path, "lookalikes");
    // Agreement of the two loads is not enough here, as both could miss the same points. This
    // checks the number against what was written.
    const LoadOutcome outcome = LoadGpx(path, true);
    // Has to be an ASSERT, because the next line reads the first id.
    ASSERT_EQ(outcome.SegmentIds().size(), 1u);
    EXPECT_EQ(outcome.data->Get(outcome.SegmentIds()[0])->points.size(), size_t(points));
}

// A large segment gets the room the rest of the file promises at once; whatever it does not
// use goes back when it ends, so that a segment keeps about what its points need.
TEST(GpxStreaming, SegmentsKeepLittleMoreRoomThanTheirPoints)
{
    std::string content = kStreamHead + "<trk>";
    // Large and tiny segments take turns, 27004 points in all. Room kept for the rest of the file
    // would show at once in the early and the tiny segments.
    for (int points : {9000, 3, 6000, 1, 12000}) {
        content += "<trkseg>";
        for (int i = 0; i < points; ++i)
            content += kStreamPoint;
        content += "</trkseg>";
    }
    content += "</trk></gpx>";
    const std::string path = TestPaths::MakeTempDir() + "/segments.gpx";
    TestFiles::Write(path, content);
    const LoadOutcome outcome = LoadGpx(path, true);
    ASSERT_EQ(outcome.SegmentIds().size(), 5u);
    for (int id : outcome.SegmentIds()) {
        const std::vector<TrackPoint>& points = outcome.data->Get(id)->points;
        // Allows an eighth more than the points plus 1024. For 9000 points that is 9000 + 1125 +
        // 1024 = 11149, far below the 27004 of the whole file; for the segment of one point it is
        // 1025.
        EXPECT_LE(points.capacity(), points.size() + points.size() / 8 + 1024) << points.size();
    }
    ExpectSameOutcome(path, "segments");
}

// What would cost the XML parser minutes or gigabytes is refused as soon as it is seen, with a
// reason, by either way of loading.
TEST(GpxStreaming, CostlyDocumentsAreRefusedWithAReason)
{
    // Each text goes one past a limit that the expected reasons name: 1001 attributes against
    // 1000, 10001 tags against 10000.
    std::string attributes, tags;
    for (int i = 0; i < 1001; ++i)
        attributes += " a" + std::to_string(i) + "=\"\"";
    for (int i = 0; i < 10001; ++i)
        tags += "<a/>";
    // The length is given because every second byte after the mark is zero, and the text would
    // otherwise end at the first of them. Two bytes of mark and five characters of two bytes make
    // 12.
    const std::string utf16 = std::string("\xFF\xFE<\0g\0p\0x\0>\0", 12);
    const struct
    {
        const char* label;
        std::string content;
        const wchar_t* streamedReason;
        const wchar_t* wholeReason;  // null when the whole document loads
    } rows[] = {
        {"1001 attributes on a point",
         kStreamHead + "<trk><trkseg><trkpt lat=\"1\" lon=\"2\"" + attributes +
             "/></trkseg></trk></gpx>",
         L"more than 1000 attributes", L"more than 1000 attributes"},
        {"1001 attributes on the root", "<gpx" + attributes + "></gpx>",
         L"more than 1000 attributes", L"more than 1000 attributes"},
        {"a point of 10001 tags",
         kStreamHead + "<trk><trkseg><trkpt lat=\"1\" lon=\"2\">" + tags +
             "</trkpt></trkseg></trk></gpx>",
         L"A track point holds more than 10000 tags", nullptr},
        {"UTF-16", utf16, L"UTF-16", L"Error"},
    };
    const std::string path = TestPaths::MakeTempDir() + "/costly.gpx";
    for (const auto& row : rows) {
        TestFiles::Write(path, row.content);
        const LoadOutcome streamed = LoadGpx(path, true);
        EXPECT_EQ(streamed.status, TrackLoaderI::LS_BAD_FORMAT) << row.label;
        // Searches for a part of the message only, so the wording around the reason may change
        // without breaking the test.
        EXPECT_NE(streamed.error.find(row.streamedReason), std::wstring::npos)
            << row.label << ": " << String::WideToUtf8(streamed.error);
        const LoadOutcome whole = LoadGpx(path, false);
        if (row.wholeReason) {
            EXPECT_NE(whole.error.find(row.wholeReason), std::wstring::npos)
                << row.label << ": " << String::WideToUtf8(whole.error);
        } else {
            // The limit on the tags of a point belongs to the stream alone: loaded whole, the same
            // document is fine.
            EXPECT_EQ(whole.status, TrackLoaderI::LS_OK) << row.label;
        }
    }
}

// The memory of a load is that of its points: beyond the most it holds, the file is refused with
// the reason, whether its points come one by one or cut into chunks, in one segment or many.
TEST(GpxStreaming, MorePointsThanALoadHoldsAreRefusedWithTheReason)
{
    const size_t limit = 3000;
    GpxStreamParser::Limits limits;
    limits.points = limit;
    // SetLimits returns the limits in force before, which are put back at the end, or later tests
    // would run with 3000 points. Until then the test may use EXPECT only, as a failing ASSERT
    // would return before that.
    const GpxStreamParser::Limits previousLimits = GpxStreamParser::SetLimits(limits);
    const std::string path = TestPaths::MakeTempDir() + "/many.gpx";
    for (const size_t chunk : {size_t(0), size_t(4096)}) {
        const size_t previousChunk = GpxStreamParser::SetChunkBytes(chunk);
        // With the second text the points are spread over several segments. No segment then holds
        // more than 1000 of them, so the file is refused only if the count runs on across
        // segments.
        for (const std::string& between : {std::string(), std::string("</trkseg><trkseg>")}) {
            // Both sides of the limit: 3000 points still load, 3001 do not.
            for (const size_t points : {limit, limit + 1}) {
                std::string body = kStreamHead + "<trk><trkseg>";
                // The separator comes before the points with index 999, 1999 and 2999, which cuts
                // 3000 points into segments of 999, 1000, 1000 and 1.
                for (size_t i = 0; i < points; ++i)
                    body += (i % 1000 == 999 ? between : std::string()) + kStreamPoint;
                TestFiles::Write(path, body + "</trkseg></trk></gpx>");
                const LoadOutcome outcome = LoadGpx(path);
                const std::string label = std::to_string(points) + " points, chunks of " +
                                          std::to_string(chunk) +
                                          (between.empty() ? "" : ", segments");
                if (points == limit) {
                    EXPECT_EQ(outcome.status, TrackLoaderI::LS_OK) << label;
                    continue;
                }
                EXPECT_EQ(outcome.status, TrackLoaderI::LS_BAD_FORMAT) << label;
                EXPECT_EQ(outcome.error,
                          L"The file holds more than 3000 track points, the most a "
                          L"load holds in memory.")
                    << label;
                // A refusal must leave nothing behind, not even the points read before the limit
                // was passed.
                EXPECT_EQ(outcome.DumpTree(), "") << label;
            }
        }
        // Undone in each round, so that the value saved in the next one is again the setting from
        // before the test.
        GpxStreamParser::SetChunkBytes(previousChunk);
    }
    GpxStreamParser::SetLimits(previousLimits);
}

// Beside its points, a load holds the skeleton and the piece being read: neither may grow past
// the limit, however long the file.
TEST(GpxStreaming, WhatALoadHoldsAtOnceIsBoundedAndARefusalSaysWhy)
{
    GpxStreamParser::Limits limits;
    // One shifted by 20 is 1048576, the number the expected reasons spell out. Changing the limit
    // means changing those texts too.
    limits.heldBytes = 1 << 20;
    const GpxStreamParser::Limits previousLimits = GpxStreamParser::SetLimits(limits);
    std::string manyNames;
    // Each name element has 34 bytes, far below the limit, but 40000 of them make 1360000. Only
    // their sum is too much, which separates this case from the single long text.
    for (int i = 0; i < 40000; ++i)
        manyNames += "<name>a name of some length</name>";
    // The long text and the long comment have 4194304 characters, four times the limit. The
    // comment's closing mark is made of its last dashes and the "->" added after them.
    const struct
    {
        const char* label;
        std::string content;
        const wchar_t* reason;
    } rows[] = {
        {"a long text",
         kStreamHead + "<trk><name>" + std::string(4 << 20, 'x') + "</name><trkseg>" +
             kStreamPoint + "</trkseg></trk></gpx>",
         L"an element, a text or a comment of more than 1048576 bytes"},
        {"a long comment in a segment",
         kStreamHead + "<trk><trkseg>" + kStreamPoint + "<!--" + std::string(4 << 20, '-') + "->" +
             kStreamPoint + "</trkseg></trk></gpx>",
         L"an element, a text or a comment of more than 1048576 bytes"},
        {"a large skeleton",
         kStreamHead + "<metadata><extensions>" + manyNames +
             "</extensions></metadata><trk><trkseg>" + kStreamPoint + "</trkseg></trk></gpx>",
         L"more than 1048576 bytes besides its track points"},
    };
    const std::string path = TestPaths::MakeTempDir() + "/held.gpx";
    for (const auto& row : rows) {
        TestFiles::Write(path, row.content);
        const LoadOutcome outcome = LoadGpx(path);
        EXPECT_EQ(outcome.status, TrackLoaderI::LS_BAD_FORMAT) << row.label;
        EXPECT_NE(outcome.error.find(row.reason), std::wstring::npos)
            << row.label << ": " << String::WideToUtf8(outcome.error);
    }
    // The limits are not tied to this test, so they are put back for those that follow.
    GpxStreamParser::SetLimits(previousLimits);
}

// Above 100 MB a document that only the whole-document parse would read is refused at once,
// without being read whole.
TEST(GpxStreaming, ALargeDocumentThatCannotBeStreamedIsRefusedWithTheReason)
{
    // The document opens with a doctype that has an internal subset, which the stream does not
    // take, as the table in StreamRows shows. That leaves the whole-document load, and one byte
    // above its largest size is enough for a refusal.
    const std::string path = TestPaths::MakeTempDir() + "/big.gpx";
    TestFiles::WriteSparse(path, "<?xml version=\"1.0\"?><!DOCTYPE gpx [<!ENTITY e \"x\">]><gpx>",
                           GpxTrackLoader::MAX_WHOLE_DOCUMENT_SIZE + 1);
    const LoadOutcome outcome = LoadGpx(path);
    EXPECT_EQ(outcome.status, TrackLoaderI::LS_BAD_FORMAT);
    // The reason gives the limit in bytes: 100 * 1024 * 1024 is 104857600.
    EXPECT_NE(outcome.error.find(L"read whole up to 104857600 bytes"), std::wstring::npos)
        << String::WideToUtf8(outcome.error);
    // Removed at once, as the file's size is above 100 MB.
    std::remove(path.c_str());
}

// A file is read no further than the size it had when the load began: here the part that
// comes once the reading has begun would complete the document.
TEST(GpxStreaming, AFileThatGrowsIsReadToItsFirstSizeOnly)
{
    // Uses the load's question whether it was cancelled as a hook into the middle of the reading.
    // The first call adds the missing end of the document to the file, later calls do nothing, and
    // the answer is always no, so the load goes on.
    class Growing : public NoOperationProgress
    {
    public:
        explicit Growing(std::string file) : m_file(std::move(file)) {}
        bool IsCancelled() const override
        {
            // The stream is a temporary that closes at the end of the statement, so the added text
            // is in the file before the load continues.
            if (!m_grown)
                std::ofstream(m_file, std::ios::app) << "</trkseg></trk></gpx>";
            m_grown = true;
            return false;
        }

    private:
        std::string m_file;
        // Mutable because IsCancelled is const; without the flag each call would add the end tags
        // again.
        mutable bool m_grown = false;
    };
    const std::string path = TestPaths::MakeTempDir() + "/growing.gpx";
    for (bool streaming : {true, false}) {
        // Written anew for each way of loading, since the round before has left the file
        // completed.
        TestFiles::Write(path, kStreamHead + "<trk><trkseg>" + kStreamPoint);
        const LoadOutcome outcome = LoadGpx(path, streaming, boost::make_shared<Growing>(path));
        // Read to its first size, the file ends inside its segment.
        EXPECT_EQ(outcome.status,
                  streaming ? TrackLoaderI::LS_CUT_OFF : TrackLoaderI::LS_BAD_FORMAT)
            << streaming;
        // Loads the same file again, now complete from the start. Success shows that the end tags
        // did arrive, so the result above came from stopping at the first size and not from a file
        // that never grew.
        EXPECT_EQ(LoadGpx(path, streaming).status, TrackLoaderI::LS_OK) << streaming;
    }
}
