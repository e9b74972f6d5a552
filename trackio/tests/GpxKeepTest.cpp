// A GPX file read and saved without an edit keeps what the program does not show or edit:
// waypoints, routes, metadata, the tracks' and points' other elements, extensions of any
// namespace, the points the file marks as without a fix; GPX 1.0 parts come out as GPX 1.1 has
// them. A table of small files, read both ways the loader reads, then every sample.
#include <algorithm>
#include <filesystem>
#include <utility>

#include <gtest/gtest.h>
#include <boost/make_shared.hpp>

#include "GpxSchemaCheck.h"
#include "TestFiles.h"
#include "TrackDump.h"
#include "core/String.h"
#include "testsupport/TestPaths.h"
#include "trackbase/TrackDigest.h"
#include "trackio/GpxTrackSaver.h"
#include "trackio/LoadManager.h"
#include "trackio/OperationProgress.h"

namespace {

// Opens the root and leaves it open; Gpx11 closes it. The prefixes gpxtpx and ex are declared here
// once, so the table's rows can use them without declaring them. Rows that test other bindings or
// GPX 1.0 write a root of their own.
const char* const HEAD =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<gpx version=\"1.1\" creator=\"test\" xmlns=\"http://www.topografix.com/GPX/1/1\" "
    "xmlns:gpxtpx=\"http://www.garmin.com/xmlschemas/TrackPointExtension/v1\" "
    "xmlns:ex=\"http://example.org/ex\">";

// The smallest track that lets a file open. Rows about waypoints, routes, metadata or document
// extensions add it, because a file without a point that has a position does not load and there
// would be nothing to save.
const char* const TRACK =
    "<trk><trkseg><trkpt lat=\"48.1\" lon=\"11.5\"><ele>500.25</ele>"
    "<time>2024-05-01T06:00:00Z</time></trkpt></trkseg></trk>";

std::string Gpx11(const std::string& body)
{
    return HEAD + body + "</gpx>";
}

// Takes out line breaks and tabs, so the expected texts need not follow the saver's layout. Spaces
// stay, as they are part of values such as "W site" and stand between attributes. It runs on the
// saved text only, so an expected text that held a line break or a tab could never match.
std::string Compact(std::string text)
{
    text.erase(
        std::remove_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\t'; }),
        text.end());
    return text;
}

// Saves the loaded file as GPX to path and returns the bytes written. The tree's reader, the id of
// the first file and the track data must come from the same load, since the ids in the tree are
// what the data is looked up by.
std::string Saved(const LoadOutcome& loaded, const std::string& path)
{
    GpxTrackSaver saver;
    // The cast yields a reference, but auto drops it, so tree is a copy. The saver reads from that
    // copy, and the outcome the caller passed as const keeps its own tree object.
    auto tree = const_cast<TrackTree&>(loaded.tree);
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile in
    // a function that returns a string. After a failed save the function still goes on to read the
    // file.
    EXPECT_EQ(
        saver.SaveTrack(TestFiles::Wide(path), tree.GetReader(), loaded.FirstFileId(), loaded.data),
        TrackSaverI::SS_OK)
        << String::WideToUtf8(saver.GetErrorDesc());
    return TestFiles::Read(path);
}

// One line for each entry and an empty text for an empty list. Comparing the result with ""
// therefore asserts that there are no entries, and a failure prints them all.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// One input document with what must be found in its saved form. Each text in saved is searched for
// on its own, so their order in the list does not matter; elements that must directly follow each
// other belong in one text.
struct Fixture
{
    const char* label;
    std::string gpx;
    // Texts the saved file holds, without its line breaks and indentation.
    std::vector<std::string> saved;
};

// One row for each kind of content that must survive a save. Many expected texts run on into the
// next element, such as the trk after a waypoint, so they also fix the position in the file and
// that nothing is written in between. The rows hold what is expected of both readers, as the test
// runs each of them streamed and whole.
std::vector<Fixture> Fixtures()
{
    // Values the program holds itself are written anew and may be spelled differently: bounds of
    // 48 come out as 48.000000. Parts it only keeps stay as they were, such as the waypoint's lat
    // of 48.2. A track point extension may be split for the same reason: the heart rate is written
    // from the point, and the kept depth follows in an extension of its own. In the GPX 1.0 row a
    // speed of 2 metres per second becomes 2 * 3.6 = 7.2 in brv:gps, and url with urlname becomes
    // a link with a text.
    return {
        {"waypoints",
         Gpx11("<wpt lat=\"48.2\" lon=\"11.6\"><ele>510</ele><name>Hut &amp; \"Inn\" \xC3\xA9"
               "</name><cmt>c</cmt><desc>d</desc><link href=\"http://example.org\"><text>t</text>"
               "</link><sym>Flag</sym><extensions><ex:stars>3</ex:stars></extensions></wpt>"
               "<wpt lat=\"48.3\" lon=\"11.7\"/>" +
               std::string(TRACK)),
         {"<wpt lat=\"48.2\" lon=\"11.6\"><ele>510</ele><name>Hut &amp; \"Inn\" \xC3\xA9</name>",
          "<sym>Flag</sym><extensions><ex:stars>3</ex:stars></extensions></wpt>"
          "<wpt lat=\"48.3\" lon=\"11.7\"/><trk>"}},
        {"route",
         Gpx11("<rte><name>Loop</name><number>2</number><rtept lat=\"48.2\" lon=\"11.6\"><name>A"
               "</name></rtept><rtept lat=\"48.4\" lon=\"11.8\"/></rte>" +
               std::string(TRACK)),
         {"<rte><name>Loop</name><number>2</number><rtept lat=\"48.2\" lon=\"11.6\"><name>A"
          "</name></rtept><rtept lat=\"48.4\" lon=\"11.8\"/></rte><trk>"}},
        {"metadata",
         Gpx11("<metadata><name>Ride</name><desc>Sunday</desc><author><name>Ann</name><email "
               "id=\"ann\" domain=\"example.org\"/><link href=\"http://example.org/ann\"/>"
               "</author><copyright author=\"Ann\"><year>2024</year><license>CC0</license>"
               "</copyright><link href=\"http://example.org\"><text>Home</text></link><time>"
               "2024-05-01T05:59:00Z</time><keywords>bike</keywords><bounds minlat=\"48\" "
               "minlon=\"11\" maxlat=\"49\" maxlon=\"12\"/><extensions><ex:device>Logger 2"
               "</ex:device></extensions></metadata>" +
               std::string(TRACK)),
         {"<time>2024-05-01T05:59:00Z</time><keywords>bike</keywords><bounds "
          "minlat=\"48.000000\" minlon=\"11.000000\" maxlat=\"49.000000\" maxlon=\"12.000000\"/>"
          "<extensions><ex:device>Logger 2</ex:device></extensions></metadata>"}},
        {"track parts",
         Gpx11("<trk><name>Morning</name><cmt>c</cmt><desc>d</desc><src>GPS</src><link "
               "href=\"http://example.org/t\"/><number>7</number><type>cycling</type><extensions>"
               "<ex:color>red</ex:color></extensions><trkseg><trkpt lat=\"48.1\" lon=\"11.5\"/>"
               "<extensions><brv:name xmlns:brv=\"x\">S</brv:name><ex:note>n</ex:note>"
               "</extensions></trkseg></trk>"),
         {"<trk><name>Morning</name><cmt>c</cmt><desc>d</desc><src>GPS</src><link "
          "href=\"http://example.org/t\"/><number>7</number><type>cycling</type><extensions>"
          "<ex:color>red</ex:color></extensions><trkseg>",
          "<extensions><brv:name>S</brv:name><ex:note>n</ex:note></extensions></trkseg>"}},
        {"point parts",
         Gpx11("<trk><trkseg><trkpt lat=\"48.1\" lon=\"11.5\"><ele>500</ele><time>"
               "2024-05-01T06:00:00Z</time><magvar>3.5</magvar><geoidheight>47.1</geoidheight>"
               "<name>P1</name><cmt>c</cmt><desc>d</desc><src>s</src><link href=\"http://e.org\""
               "/><sym>Dot</sym><type>t</type><fix>dgps</fix><sat>9</sat><hdop>0.8</hdop>"
               "<ageofdgpsdata>2.5</ageofdgpsdata><dgpsid>12</dgpsid><extensions>"
               "<gpxtpx:TrackPointExtension><gpxtpx:hr>120</gpxtpx:hr><gpxtpx:depth>3"
               "</gpxtpx:depth></gpxtpx:TrackPointExtension><ex:power watts=\"250\"><ex:left>48"
               "</ex:left></ex:power></extensions></trkpt></trkseg></trk>"),
         {"<time>2024-05-01T06:00:00Z</time><magvar>3.5</magvar><geoidheight>47.1</geoidheight>"
          "<name>P1</name><cmt>c</cmt><desc>d</desc><src>s</src><link href=\"http://e.org\"/>"
          "<sym>Dot</sym><type>t</type><fix>dgps</fix><sat>9</sat><hdop>0.8</hdop>"
          "<ageofdgpsdata>2.5</ageofdgpsdata><dgpsid>12</dgpsid><extensions>"
          "<gpxtpx:TrackPointExtension><gpxtpx:hr>120</gpxtpx:hr></gpxtpx:TrackPointExtension>"
          "<gpxtpx:TrackPointExtension><gpxtpx:depth>3</gpxtpx:depth>"
          "</gpxtpx:TrackPointExtension><ex:power watts=\"250\"><ex:left>48</ex:left></ex:power>"
          "</extensions></trkpt>"}},
        // The point holds one temperature: a water temperature is written back as one, and
        // beside it the air's is kept.
        {"water temperature",
         Gpx11("<trk><trkseg><trkpt lat=\"48.1\" lon=\"11.5\"><extensions>"
               "<gpxtpx:TrackPointExtension><gpxtpx:wtemp>14.5</gpxtpx:wtemp>"
               "</gpxtpx:TrackPointExtension></extensions></trkpt></trkseg></trk>"),
         {"<extensions><gpxtpx:TrackPointExtension><gpxtpx:wtemp>14.5</gpxtpx:wtemp>"
          "</gpxtpx:TrackPointExtension></extensions>"}},
        {"air and water temperatures",
         Gpx11("<trk><trkseg><trkpt lat=\"48.1\" lon=\"11.5\"><extensions>"
               "<gpxtpx:TrackPointExtension><gpxtpx:atemp>20</gpxtpx:atemp><gpxtpx:wtemp>14.5"
               "</gpxtpx:wtemp><gpxtpx:hr>90</gpxtpx:hr></gpxtpx:TrackPointExtension>"
               "</extensions></trkpt></trkseg></trk>"),
         {"<extensions><gpxtpx:TrackPointExtension><gpxtpx:wtemp>14.5</gpxtpx:wtemp><gpxtpx:hr>90"
          "</gpxtpx:hr></gpxtpx:TrackPointExtension><gpxtpx:TrackPointExtension><gpxtpx:atemp>20"
          "</gpxtpx:atemp></gpxtpx:TrackPointExtension></extensions>"}},
        // Values are read from the first of a name only: a second is kept as it was.
        {"second track point extension",
         Gpx11("<trk><trkseg><trkpt lat=\"48.1\" lon=\"11.5\"><extensions>"
               "<gpxtpx:TrackPointExtension><gpxtpx:hr>120</gpxtpx:hr>"
               "</gpxtpx:TrackPointExtension><gpxtpx:TrackPointExtension><gpxtpx:hr>99</gpxtpx:hr>"
               "</gpxtpx:TrackPointExtension></extensions></trkpt></trkseg></trk>"),
         {"<extensions><gpxtpx:TrackPointExtension><gpxtpx:hr>120</gpxtpx:hr>"
          "</gpxtpx:TrackPointExtension><gpxtpx:TrackPointExtension><gpxtpx:hr>99</gpxtpx:hr>"
          "</gpxtpx:TrackPointExtension></extensions>"}},
        {"document extensions",
         Gpx11(std::string(TRACK) + "<extensions><ex:area>Alps</ex:area></extensions>"),
         {"xmlns:ex=\"http://example.org/ex\"",
          "</trk><extensions><ex:area>Alps</ex:area></extensions></gpx>"}},
        // The writer binds gpxtpx to version 1: a document's other binding gets a name of its
        // own.
        {"prefix bound elsewhere",
         "<gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\" "
         "xmlns:gpxtpx=\"http://example.org/other\"><trk><trkseg><trkpt lat=\"48.1\" "
         "lon=\"11.5\"><extensions><gpxtpx:other>1</gpxtpx:other></extensions></trkpt></trkseg>"
         "</trk></gpx>",
         {"xmlns:gpxtpx2=\"http://example.org/other\"",
          "<extensions><gpxtpx2:other>1</gpxtpx2:other></extensions>"}},
        // Declared where the writer makes its own element: the written root declares them, or
        // for a point's, the kept element that uses them.
        {"prefixes declared inside",
         Gpx11("<metadata xmlns:m=\"http://example.org/m\"><extensions><m:dev>1</m:dev>"
               "</extensions></metadata><trk xmlns:t=\"http://example.org/t\"><extensions>"
               "<t:color>red</t:color></extensions><trkseg><trkpt lat=\"48.1\" lon=\"11.5\">"
               "<extensions><t:hr>1</t:hr></extensions></trkpt><trkpt lat=\"48.2\" "
               "lon=\"11.5\" xmlns:p=\"http://example.org/p\"><extensions "
               "xmlns:q=\"http://example.org/q\"><p:a>1</p:a><q:b q:c=\"2\"/><ex:d>3</ex:d>"
               "</extensions></trkpt></trkseg></trk>"),
         {"xmlns:m=\"http://example.org/m\"", "xmlns:t=\"http://example.org/t\"",
          "<extensions><m:dev>1</m:dev></extensions></metadata>",
          "<extensions><t:hr>1</t:hr></extensions></trkpt>",
          "<extensions><p:a xmlns:p=\"http://example.org/p\">1</p:a><q:b "
          "xmlns:q=\"http://example.org/q\" q:c=\"2\"/><ex:d>3</ex:d></extensions></trkpt>"}},
        {"all without a fix",
         Gpx11("<trk><trkseg><trkpt lat=\"48.1\" lon=\"11.5\"><fix>none</fix></trkpt><trkpt "
               "lat=\"48.2\" lon=\"11.5\"><fix>none</fix></trkpt></trkseg></trk>"),
         {"<fix>none</fix></trkpt><trkpt lat=\"48.200000\" lon=\"11.500000\">",
          "<fix>none</fix></trkpt></trkseg>"}},
        {"GPX 1.0",
         "<gpx version=\"1.0\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/0\" "
         "xmlns:ex=\"http://example.org/ex\"><name>Old</name><author>Bob</author><email>"
         "bob@example.org</email><url>http://example.org</url><urlname>Site</urlname><time>"
         "2004-01-01T00:00:00Z</time><keywords>k</keywords><bounds minlat=\"48\" minlon=\"11\" "
         "maxlat=\"49\" maxlon=\"12\"/><wpt lat=\"48.2\" lon=\"11.6\"><course>90</course><name>W"
         "</name><url>http://example.org/w</url><urlname>W site</urlname><ex:mark>1</ex:mark>"
         "</wpt><trk><name>T</name><url>http://example.org/t</url><number>3</number><ex:kind>x"
         "</ex:kind><trkseg><trkpt lat=\"48.1\" lon=\"11.5\"><course>45</course><speed>2"
         "</speed><name>P</name><url>http://example.org/p</url><ex:temp>4</ex:temp></trkpt>"
         "</trkseg></trk><ex:note>n</ex:note></gpx>",
         {"<link href=\"http://example.org\"><text>Site</text></link><time>"
          "2004-01-01T00:00:00Z</time><keywords>k</keywords>",
          "<wpt lat=\"48.2\" lon=\"11.6\"><name>W</name><link href=\"http://example.org/w\"><text>"
          "W site</text></link><extensions><ex:mark>1</ex:mark></extensions></wpt>",
          "<trk><name>T</name><link href=\"http://example.org/t\"/><number>3</number><extensions>"
          "<ex:kind>x</ex:kind></extensions><trkseg>",
          "<name>P</name><link href=\"http://example.org/p\"/><extensions><brv:gps speed=\"7.2\" "
          "azimuth=\"45.0\"/><ex:temp>4</ex:temp></extensions></trkpt>",
          "</trk><extensions><ex:note>n</ex:note></extensions></gpx>"}},
    };
}

}  // namespace

// Each row goes through a chain of three files: in.gpx is loaded and saved as out.gpx, which is
// loaded and saved as again.gpx. The first save is checked against the schema, the input and the
// expected texts, the second against the first.
TEST(GpxKeep, WhatTheProgramDoesNotReadIsWrittenBackAsGpx11)
{
    for (const Fixture& fixture : Fixtures()) {
        for (const bool streaming : {true, false}) {
            SCOPED_TRACE(std::string(fixture.label) + (streaming ? ", streamed" : ", whole"));
            // A new folder for each pass, so no file left by an earlier row or by the other reader
            // can be read by mistake.
            const std::string folder = TestPaths::MakeTempDir();
            TestFiles::Write(folder + "/in.gpx", fixture.gpx);
            const LoadOutcome loaded = LoadGpx(folder + "/in.gpx", streaming);
            ASSERT_EQ(loaded.status, TrackLoaderI::LS_OK) << String::WideToUtf8(loaded.error);
            const std::string saved = Saved(loaded, folder + "/out.gpx");
            EXPECT_EQ(Joined(GpxSchemaCheck::Problems(saved)), "") << saved;
            // This row is left out of the comparison with its input because the save renames its
            // prefix: gpxtpx:other comes out as gpxtpx2:other. Its expected texts check the
            // renamed element and its declaration instead.
            if (std::string(fixture.label) != "prefix bound elsewhere") {
                EXPECT_EQ(Joined(GpxSchemaCheck::Lost(fixture.gpx, saved)), "") << saved;
            }
            for (const std::string& text : fixture.saved)
                EXPECT_NE(Compact(saved).find(text), std::string::npos) << text << "\n" << saved;
            // Read again, the file gives the same points and keeps the same, word for word.
            const LoadOutcome again = LoadGpx(folder + "/out.gpx", streaming);
            ASSERT_EQ(again.status, TrackLoaderI::LS_OK);
            EXPECT_EQ(again.DumpPoints(), loaded.DumpPoints());
            // The first save may respell values, so it cannot be compared with the input byte by
            // byte. From then on nothing may change: a number rounded a little further, or a kept
            // element written twice, would show here as a difference between the two saves.
            EXPECT_EQ(Saved(again, folder + "/again.gpx"), saved);
        }
    }
}

// Every sample that opens, saved as GPX without an edit: a valid GPX 1.1 file that keeps every
// element of a GPX sample, and reads back with the same points, those without a fix among them.
TEST(GpxKeep, EverySampleSavesWhole)
{
    // Counts the samples that got as far as being saved, for the check at the end.
    int opened = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TestPaths::SamplesDir())) {
        const std::string name = entry.path().filename().string();
        if (name == "README.md")
            continue;
        SCOPED_TRACE(name);
        const std::string folder = TestPaths::MakeTempDir();
        // The load works on a copy in the temporary folder, next to out.gpx, and not on the sample
        // itself.
        std::filesystem::copy_file(entry.path(), folder + "/" + name);
        LoadOutcome loaded;
        // The samples are of several formats, so they go through LoadManager with an unknown type
        // and not through LoadGpx. Tree, data and status are put into a LoadOutcome by hand, so
        // that Saved and the comparison below can treat it like the outcome of LoadGpx.
        const LoadManager::Loaded load = LoadManager().Load(
            TestFiles::Wide(folder + "/" + name), TFT_UNKNOWN, loaded.tree.GetCreator(),
            loaded.data, boost::make_shared<NoOperationProgress>());
        loaded.status = load.status;
        // Only the two samples named here may fail to open; for any other the expectation fails,
        // and the loop goes on with the next file.
        if (loaded.status != TrackLoaderI::LS_OK) {
            // What holds no point with a position opens nowhere, so nothing is saved.
            EXPECT_TRUE(name == "metadata.gpx" || name == "garmin-vivosmart-hr.gpx");
            continue;
        }
        ++opened;
        const std::string saved = Saved(loaded, folder + "/out.gpx");
        EXPECT_EQ(Joined(GpxSchemaCheck::Problems(saved)), "");
        // Only a GPX sample has GPX elements to compare; for the other formats the schema check
        // and the points have to do.
        if (load.type == TFT_GPX) {
            EXPECT_EQ(Joined(GpxSchemaCheck::Lost(TestFiles::Read(folder + "/" + name), saved)),
                      "");
        }
        const LoadOutcome again = LoadGpx(folder + "/out.gpx");
        ASSERT_EQ(again.status, TrackLoaderI::LS_OK);
        // One digest over all points before the save and one after it, each fed in the order of
        // the segments, so a point changed, lost or moved gives different digests.
        TrackDigest was, is;
        // Counts up for each such point before the save and down for each one after it, so equal
        // numbers end at 0. The type is unsigned: one point too many after the save wraps round to
        // the largest value, which is not 0 either and still fails.
        size_t withoutFix = 0;
        // as_const gives both pointers the same type, pointer to const LoadOutcome; without it the
        // list would mix two types and the loop would not compile.
        for (const LoadOutcome* outcome : {&std::as_const(loaded), &again}) {
            for (int id : outcome->SegmentIds()) {
                for (const TrackPoint& point : outcome->data->Get(id)->points) {
                    (outcome == &loaded ? was : is).Add(point);
                    if (!point.IsValid())
                        withoutFix += outcome == &loaded ? 1 : -1;
                }
            }
        }
        EXPECT_EQ(is.Hex(), was.Hex());
        EXPECT_EQ(withoutFix, 0u) << "points without a fix, before less after";
    }
    // Keeps the test from passing on a folder with few or no samples left in it.
    EXPECT_GE(opened, 8);
}

// A point whose kept elements would grow past what the reader takes of one point when written
// back (a prefix declared on the point is declared again on each of them) keeps none of them,
// so the save asks first, and the file it writes reads back.
TEST(GpxKeep, APointOfMoreKeptTextThanAPointMayHoldKeepsNoneAndTheSaveReadsBack)
{
    // The input is small enough to load: 6000 elements of 6 bytes make 36,000 bytes. Written back,
    // each would carry its own declaration of p, 31 bytes more, and the point would grow to 6000 *
    // 37 = 222,000 bytes.
    std::string elements;
    for (int i = 0; i < 6000; ++i)
        elements += "<p:a/>";
    // The prefix is declared on the point and not on the root, which is what makes each kept
    // element repeat it. The second point keeps only a name, to show that the limit applies to
    // each point and not to the whole file.
    const std::string gpx = Gpx11(
        "<trk><trkseg><trkpt lat=\"48.1\" lon=\"11.5\" xmlns:p=\"http://example.org/p\">"
        "<extensions>" +
        elements +
        "</extensions></trkpt><trkpt lat=\"48.2\" lon=\"11.5\"><name>kept</name></trkpt>"
        "</trkseg></trk>");
    for (const bool streaming : {true, false}) {
        SCOPED_TRACE(streaming ? "streamed" : "whole");
        const std::string folder = TestPaths::MakeTempDir();
        TestFiles::Write(folder + "/in.gpx", gpx);
        const LoadOutcome loaded = LoadGpx(folder + "/in.gpx", streaming);
        ASSERT_EQ(loaded.status, TrackLoaderI::LS_OK) << String::WideToUtf8(loaded.error);
        // What was left out is on record in the tree right after the load, before anything is
        // saved.
        EXPECT_NE(loaded.DumpTree().find(" left out=0/1/0/0 "), std::string::npos);
        const std::string saved = Saved(loaded, folder + "/out.gpx");
        // The neighbour's kept element is still written, so dropping one point's elements does not
        // touch those of another.
        EXPECT_NE(saved.find("<name>kept</name>"), std::string::npos);
        const LoadOutcome again = LoadGpx(folder + "/out.gpx", streaming);
        // This is the load that would fail if the 6000 elements had been written, as the first
        // point would then hold more than the reader accepts.
        ASSERT_EQ(again.status, TrackLoaderI::LS_OK) << String::WideToUtf8(again.error);
        // Both points survive with their values; only the kept elements of the first are gone.
        EXPECT_EQ(again.DumpPoints(), loaded.DumpPoints());
    }
}
