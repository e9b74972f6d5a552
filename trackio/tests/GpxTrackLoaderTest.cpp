/*
 * Loads GPX files, some of them sample recordings and others short documents written by the tests,
 * and compares the resulting tree, points, status and error text with fixed values. LoadGpx
 * returns a LoadOutcome with the tree and the data set, and points are reached through SegmentIds
 * and Get. Other checks search the text of DumpTree and DumpPoint, so a change to either format
 * breaks expectations here. Small documents come from WriteGpx, often with OnePoint as the body.
 * Where a test loops over streaming, the same expectations must hold for a document read in pieces
 * and one read whole.
 */
#include <vector>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include "TestFiles.h"
#include "TrackDump.h"
#include "core/String.h"
#include "core/TimeConv.h"
#include "testsupport/TestPaths.h"
#include "trackio/GpxParsedDocument.h"
#include "trackio/GpxRecordConversion.h"
#include "trackio/GpxTrackLoader.h"
#include "trackio/GpxTrackSaver.h"
#include "trackio/OperationProgress.h"

namespace {

struct PointFacts
{
    // Longitude stands first because it is compared with position.x and latitude with position.y.
    // GPX text usually gives lat before lon, so values copied from a sample have to be swapped.
    double lon, lat, ele;
    // In the XML form, such as 2008-08-20T07:04:48Z, because ExpectPoint passes it to
    // TimeConv::FromXmlTime.
    const char* time;
};

struct SampleFacts
{
    const char* name;
    TrackLoaderI::LoadStatus status;
    int folders;
    // One count for each segment in the order of SegmentIds, running on across folders. The
    // mtk_logger row has {2, 813, 2} for three folders, the Wahoo row four counts for a single
    // folder.
    std::vector<int> segmentPoints;
    // first is the first point of the first segment, last the final point of the last segment. A
    // lost or reordered segment therefore shows up here as well as in the counts.
    PointFacts first, last;
};

// Failures are reported with EXPECT, so one wrong coordinate does not hide the others, and label
// tells which sample and which end of it failed.
void ExpectPoint(const TrackPoint& point, const PointFacts& facts, const std::string& label)
{
    EXPECT_NEAR(point.position.x, facts.lon, 1e-9) << label;
    EXPECT_NEAR(point.position.y, facts.lat, 1e-9) << label;
    EXPECT_NEAR(point.position.z, facts.ele, 1e-9) << label;
    // Absolute seconds of these dates lie between 2^31 and 2^32, where neighbouring doubles are
    // about 4.8e-7 apart. The tolerance of 1e-6 is about two such steps, so a much tighter one
    // would fail on rounding alone.
    EXPECT_NEAR(point.time.GetAbsSeconds(), TimeConv::FromXmlTime(facts.time).GetAbsSeconds(), 1e-6)
        << label;
}

// Needs at least one segment with at least one point, since front() of an empty container is
// undefined; callers assert the status or the segment list first. The reference leads into the
// outcome's data, so the outcome has to outlive it and must not be a temporary.
const TrackPoint& FirstPoint(const LoadOutcome& outcome)
{
    return outcome.data->Get(outcome.SegmentIds().front())->points.front();
}

// Wraps body in an XML declaration and a gpx root and returns the path of the file written.
// rootAttributes is appended directly after version="1.1", so it must begin with a blank, as the
// namespace declarations passed in further down do.
std::string WriteGpx(const std::string& body, const std::string& rootAttributes = "")
{
    const std::string path = TestPaths::MakeTempDir() + "/t.gpx";
    TestFiles::Write(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\"" +
                               rootAttributes + ">" + body + "</gpx>");
    return path;
}

// The coordinates are not 0,0, because such a point would be left out, and both 48.5 and 11.25 are
// exact in binary. attributes follows the closing quote of lon directly, so it too has to begin
// with a blank.
std::string OnePoint(const std::string& inside, const std::string& attributes = "")
{
    return "<trk><trkseg><trkpt lat=\"48.5\" lon=\"11.25\"" + attributes + ">" + inside +
           "</trkpt></trkseg></trk>";
}

// Records every percent and can ask to stop once the percent reached a mark.
class ScriptedProgress : public OperationProgressI
{
public:
    // The default of 1000 lies above any real percentage, so a progress built without an argument
    // records and does not cancel.
    explicit ScriptedProgress(double cancelAt = 1000) : m_cancelAt(cancelAt) {}
    std::vector<double> percents;
    void SetPercent(double percent) override { percents.push_back(percent); }
    // Looks only at the latest percent, so nothing is cancelled before the first SetPercent. The
    // answer depends on what the loader has reported and not on timing, which makes the stopping
    // point repeatable.
    bool IsCancelled() const override { return !percents.empty() && percents.back() >= m_cancelAt; }
    // The status is dropped. A test that wants to see it has to use OperationProgress, as
    // CancellationWhileReadingAddsNothing does.
    void SetStatus(int) override {}

private:
    double m_cancelAt;
};

}  // namespace

TEST(GpxTrackLoader, SamplesLoadWithTheirTreeAndValues)
{
    const SampleFacts samples[] = {
        {"gpx_garmin_extensions.gpx",
         TrackLoaderI::LS_OK,
         1,
         {8},
         {-0.035187, 51.506172, 0.137, "2008-08-20T07:04:48Z"},
         {-0.035472, 51.506324, -15.244, "2008-08-20T07:04:55Z"}},
        {"mtk_logger.gpx",
         TrackLoaderI::LS_OK,
         3,
         {2, 813, 2},
         {12.016372082, 57.719580948, 98.47, "2008-01-27T13:03:22.836Z"},
         {11.971353747, 57.70740879, 29.133, "2008-01-27T18:13:31.929Z"}},
        {"nmea.gpx",
         TrackLoaderI::LS_OK,
         1,
         {154},
         {-88.121721667, 42.530485, 209.8, "2004-08-07T03:29:08.379Z"},
         {-88.121758333, 42.530516667, 221.4, "2004-08-07T03:31:41.370Z"}},
        {"wahoo-element-bolt.gpx",
         TrackLoaderI::LS_OK,
         1,
         {315, 6, 775, 5},
         {8.707621666, 51.695178347, 0, "2018-03-20T07:08:44Z"},
         {8.755921628, 51.704860032, 168, "2018-03-20T07:27:30Z"}},
    };
    for (const SampleFacts& sample : samples) {
        const LoadOutcome outcome = LoadGpx(TestPaths::Sample(sample.name));
        // Has to stop the test on a mismatch: the checks below take front() and back() of the
        // segment list, which need a load that delivered segments.
        ASSERT_EQ(outcome.status, sample.status) << sample.name;
        // outcome is const, so the cast is needed to call GetReader here. The reader may only be
        // asked for counts: changing a const object through a cast is undefined behaviour.
        auto reader = const_cast<TrackTree&>(outcome.tree).GetReader();
        EXPECT_EQ(reader->GetCount(TrackTreeElemI::FILE), 1) << sample.name;
        EXPECT_EQ(reader->GetCount(TrackTreeElemI::FOLDER), sample.folders) << sample.name;
        std::vector<int> counts;
        for (int id : outcome.SegmentIds())
            counts.push_back(outcome.data->Get(id)->GetPointCount());
        EXPECT_EQ(counts, sample.segmentPoints) << sample.name;
        ExpectPoint(FirstPoint(outcome), sample.first, std::string(sample.name) + " first");
        const auto& last = outcome.data->Get(outcome.SegmentIds().back())->points.back();
        ExpectPoint(last, sample.last, std::string(sample.name) + " last");
    }
}

TEST(GpxTrackLoader, SampleValuesFromExtensionsAndGpxElements)
{
    const LoadOutcome garmin = LoadGpx(TestPaths::Sample("gpx_garmin_extensions.gpx"));
    ASSERT_FALSE(garmin.SegmentIds().empty());
    const auto& points = garmin.data->Get(garmin.SegmentIds().front())->points;
    EXPECT_EQ(points.front().GetHeartRate(), 111);
    EXPECT_EQ(points.front().GetCadence(), 151);
    EXPECT_EQ(points.back().GetHeartRate(), 117);
    EXPECT_EQ(points.back().GetCadence(), 124);
    // Compared for equality, so the segment must flag heart rate and cadence and nothing else. A
    // further parameter set by mistake fails here even when the values above are right.
    EXPECT_EQ(garmin.data->Get(garmin.SegmentIds().front())->paramsValidity,
              TrackPointGpsParams::PARAM_HEART_RATE | TrackPointGpsParams::PARAM_CADENCE);
    EXPECT_EQ(garmin.DumpTree().find("folder name=2008-08-20T07:04:47Z") != std::string::npos,
              true);

    const LoadOutcome nmea = LoadGpx(TestPaths::Sample("nmea.gpx"));
    ASSERT_FALSE(nmea.SegmentIds().empty());
    const TrackPoint& first = FirstPoint(nmea);
    EXPECT_DOUBLE_EQ(first.GetHdop(), 1.6);
    EXPECT_DOUBLE_EQ(first.GetVdop(), 4.5);
    EXPECT_DOUBLE_EQ(first.GetPdop(), 4.9);
    EXPECT_EQ(first.GetSatInView(), 5);
    EXPECT_EQ(first.GetPosFixType(), FIX_3D);
    // The file holds metres per second and the point kilometres per hour: 0.083333 * 3.6 is about
    // 0.3.
    EXPECT_NEAR(first.GetGpsSpeed(), 0.083333 * 3.6, 1e-5);
    EXPECT_NEAR(first.GetGpsAzimuth(), 138.919998, 1e-4);

    // "fix none" marks a point as having no position fix: it is kept, but invalid.
    const LoadOutcome mtk = LoadGpx(TestPaths::Sample("mtk_logger.gpx"));
    // Counts points that are still in the segments. A loader that dropped points without a fix,
    // instead of keeping them as invalid, would leave this at 0.
    int invalid = 0;
    for (int id : mtk.SegmentIds())
        for (const TrackPoint& point : mtk.data->Get(id)->points)
            invalid += point.IsValid() ? 0 : 1;
    EXPECT_EQ(invalid, 14);
    EXPECT_NE(mtk.DumpTree().find("folder name=track-2 desc=Log every 5 sec, 100 m"),
              std::string::npos);
}

TEST(GpxTrackLoader, SamplesWithoutUsablePoints)
{
    // Every point of this recording lies at 0,0: the file and its empty folder stay, and the
    // file's record counts the 15 points no segment holds.
    const LoadOutcome heart = LoadGpx(TestPaths::Sample("garmin-vivosmart-hr.gpx"));
    // LS_NO_TRACK does not mean that the tree is unchanged. Here it comes with a file and a
    // folder, while the metadata sample below gives the same status and an empty tree.
    EXPECT_EQ(heart.status, TrackLoaderI::LS_NO_TRACK);
    EXPECT_EQ(heart.DumpTree(),
              "file name= desc= metadataName= creator=GPSBabel - https://www.gpsbabel.org "
              "keywords= author=//// copyright=0// kept{ document metadata "
              "5:<time>1970-01-01T00:00:00Z</time> bounds=0.000000000,0.000000000,0.000000000,"
              "0.000000000 left out=15/0/0/0 }\n  folder name= desc=\n");
    // No track at all: nothing is added.
    const LoadOutcome metadata = LoadGpx(TestPaths::Sample("metadata.gpx"));
    EXPECT_EQ(metadata.status, TrackLoaderI::LS_NO_TRACK);
    EXPECT_EQ(metadata.DumpTree(), "");
}

TEST(GpxTrackLoader, MetadataBecomesTheFileRecord)
{
    // This sample has no track, so a normal load adds nothing whose record could be inspected. The
    // test therefore parses the document itself and calls the conversion from header and metadata
    // directly.
    GpxParsedDocument document;
    std::wstring error;
    NoOperationProgress progress;
    ASSERT_EQ(document.ParseWhole(TestFiles::Wide(TestPaths::Sample("metadata.gpx")),
                                  GpxTrackLoader::MAX_FILE_SIZE, progress, error),
              TrackLoaderI::LS_OK);
    const TrackInfo::WholeFile file =
        GpxRecordConversion::MakeFileRecord(document.header, document.metadata);
    // The name from the metadata goes to metadataName only; the record's own name stays empty and
    // must not be filled from it.
    EXPECT_EQ(file.name, L"");
    EXPECT_EQ(file.metadataName, L"metadata_name");
    EXPECT_EQ(file.desc, L"metadata_desc");
    EXPECT_EQ(file.keywords, L"metadata_keywords");
    EXPECT_EQ(file.author.email, L"email_id@email_domain");
    EXPECT_EQ(file.author.link.href, L"www.gpsbabel.org");
    EXPECT_EQ(file.author.link.text, L"author.link.text");
    EXPECT_EQ(file.copyright.author, L"copyright_author");
    EXPECT_EQ(file.copyright.year, 2018);
    EXPECT_EQ(file.copyright.license, L"GNU General Public License, version 2");
    // Asserted, because links[1] is read next and would lie outside a shorter vector.
    ASSERT_EQ(file.links.size(), 2u);
    EXPECT_EQ(file.links[1].href, L"www.example2.com");
    EXPECT_EQ(file.links[1].text, L"link2.text");
}

TEST(GpxTrackLoader, PointValuesByTable)
{
    // Binds the prefix ns3 to the extension's namespace. The rows using it show that the elements
    // are found by the namespace address, whatever prefix a file has chosen for it.
    const char* const tpx =
        " xmlns:ns3=\"http://www.garmin.com/xmlschemas/TrackPointExtension/v1\"";
    // Declares two prefixes for one namespace, so the rows can use either ns3 or the usual gpxtpx
    // and must be understood the same way.
    const char* const tpx2 =
        " xmlns:ns3=\"http://www.garmin.com/xmlschemas/TrackPointExtension/v2\""
        " xmlns:gpxtpx=\"http://www.garmin.com/xmlschemas/TrackPointExtension/v2\"";
    // Ends with the closing tag of TrackPointExtension, so the row that uses it writes only the
    // opening tag. Adding a second closing tag there would make the document malformed.
    const std::string v2Values =
        "<ns3:hr>150</ns3:hr><ns3:cad>80</ns3:cad>"
        "<ns3:atemp>12.5</ns3:atemp></ns3:TrackPointExtension>";
    // Each row is one point and what must be read from it. A plain speed is in m/s, so 10 becomes
    // 36 km/h, while the speed of the own brv:gps element is taken as it stands and wins. Courses
    // are turned into range: -10 + 360 gives 350, and 360 gives 0. In the dump, -1 stands for a
    // speed or course that was not given. Both time rows name one instant, as 21:45:10+02:00 is
    // 19:45:10Z.
    const struct
    {
        const char* label;
        std::string body;
        std::string attributes;
        // Neighbouring fields have to appear in the order and number format of DumpPoint. The
        // blank at the end of "bits=0 " makes the match cover the whole number, so the row demands
        // that no optional value was accepted.
        const char* expected;  // the fields of DumpPoint that matter, as a substring
    } rows[] = {
        {"declared prefix",
         OnePoint("<extensions><ns3:TrackPointExtension><ns3:hr>140</ns3:hr>"
                  "</ns3:TrackPointExtension></extensions>"),
         tpx, "hr=140"},
        {"version 2 under any prefix",
         OnePoint("<extensions><ns3:TrackPointExtension>" + v2Values + "</extensions>"), tpx2,
         "hr=150 cad=80 temp=12.500"},
        {"version 2 under the usual prefix",
         OnePoint("<extensions><gpxtpx:TrackPointExtension><gpxtpx:hr>99</gpxtpx:hr>"
                  "</gpxtpx:TrackPointExtension></extensions>"),
         tpx2, "hr=99"},
        {"undeclared default prefix",
         OnePoint("<extensions><gpxtpx:TrackPointExtension><gpxtpx:cad>90</gpxtpx:cad>"
                  "</gpxtpx:TrackPointExtension></extensions>"),
         "", "cad=90"},
        {"own element wins over plain speed",
         OnePoint("<speed>10</speed><extensions><brv:gps speed=\"12.5\" azimuth=\"\"/>"
                  "</extensions>"),
         "", "speed=12.5000 az=-1.0000"},
        {"plain speed in m/s", OnePoint("<speed>10</speed><course>45</course>"), "",
         "speed=36.0000 az=45.0000"},
        // A course is a bearing in [0, 360), a dilution of 0 none: as the NMEA reader has them.
        {"course below 0 and dilutions of 0",
         OnePoint("<course>-10</course><hdop>0.0</hdop><vdop>0</vdop><pdop>2.5</pdop>"), "",
         "bits=44 speed=-1.0000 az=350.0000 hdop=0.0 vdop=0.0 pdop=2.5"},
        {"own course of a whole turn",
         OnePoint("<extensions><brv:gps azimuth=\"360\"/></extensions>"), "",
         "bits=4 speed=-1.0000 az=0.0000"},
        // "T", "t" or a blank between date and time; the hour read whole.
        {"time with a blank for T", OnePoint("<time>2024-03-31 19:45:10Z</time>"), "",
         "t=3921075910.000000"},
        {"time in lower case", OnePoint("<time>2024-03-31t21:45:10+02:00</time>"), "",
         "t=3921075910.000000"},
        {"air temperature",
         OnePoint("<extensions><gpxtpx:TrackPointExtension><gpxtpx:atemp>-5"
                  "</gpxtpx:atemp></gpxtpx:TrackPointExtension></extensions>"),
         "", "temp=-5.000"},
        {"water wins over air",
         OnePoint("<extensions><gpxtpx:TrackPointExtension><gpxtpx:atemp>20</gpxtpx:atemp>"
                  "<gpxtpx:wtemp>14.5</gpxtpx:wtemp></gpxtpx:TrackPointExtension></extensions>"),
         "", "temp=14.500"},
        {"GpxExtensions temperature",
         OnePoint("<extensions><gpxx:TrackPointExtension><gpxx:Temperature>3.5</gpxx:Temperature>"
                  "</gpxx:TrackPointExtension></extensions>"),
         "", "temp=3.500"},
        {"dgps fix", OnePoint("<fix>dgps</fix><sat>9</sat><hdop>0.8</hdop>"), "",
         "hdop=0.8 vdop=0.0 pdop=0.0 sat=9 fix=3"},
        {"no fix given", OnePoint("<ele>5</ele>"), "", "valid=1 reason=0 bits=0"},
        {"fix none", OnePoint("<fix>none</fix>"), "", "valid=0 reason=1"},
        {"legacy own element", OnePoint("<extensions><TBV speed=\"7\"/></extensions>"), "",
         "speed=7.0000"},
        // Heart rate and cadence are one byte each: none beyond it.
        {"heart rate above a byte",
         OnePoint("<extensions><gpxtpx:TrackPointExtension><gpxtpx:hr>300</gpxtpx:hr>"
                  "<gpxtpx:cad>256</gpxtpx:cad></gpxtpx:TrackPointExtension></extensions>"),
         "", "bits=0 "},
        // Numbers no receiver reports, or none at all, are no value rather than huge or 0.
        {"elevation", OnePoint("<ele> -12.5 </ele>"), "", "48.500000000 -12.500000 t="},
        {"elevation given", OnePoint("<ele>0</ele>"), "", "ele=1"},
        {"no elevation", OnePoint("<time>2020-01-02T03:04:05Z</time>"), "", "ele=0"},
        {"empty elevation", OnePoint("<ele></ele>"), "", "ele=0"},
        {"elevation that is no number", OnePoint("<ele>high</ele>"), "", "ele=0"},
        {"elevation beyond any receiver", OnePoint("<ele>1e308</ele>"), "", "ele=0"},
        {"course, satellites and dilutions beyond any receiver",
         OnePoint("<course>-1e308</course><sat>-5</sat><hdop>-2</hdop><pdop>1e9</pdop>"), "",
         "bits=0 "},
        {"plain speed beyond any receiver", OnePoint("<speed>1e9</speed>"), "", "bits=0 "},
        {"own element without numbers",
         OnePoint("<extensions><brv:gps speed=\"inf\" azimuth=\"nan\"/></extensions>"), "",
         "bits=0 "},
        {"own element beyond any receiver",
         OnePoint("<extensions><brv:gps speed=\"-3\" azimuth=\"1e300\"/></extensions>"), "",
         "bits=0 "},
        {"temperature beyond any thermometer",
         OnePoint("<extensions><gpxtpx:TrackPointExtension><gpxtpx:atemp>1e9</gpxtpx:atemp>"
                  "</gpxtpx:TrackPointExtension></extensions>"),
         "", "bits=0 "},
        {"negative cadence and heart rate",
         OnePoint("<extensions><gpxtpx:TrackPointExtension><gpxtpx:hr>-1</gpxtpx:hr>"
                  "<gpxtpx:cad>-1</gpxtpx:cad></gpxtpx:TrackPointExtension></extensions>"),
         "", "bits=0 "},
    };
    // Streamed, a point is read from its text; read whole, from its element.
    for (const auto& row : rows) {
        // Written once per row and loaded twice, so both ways of reading see the same bytes.
        const std::string path = WriteGpx(row.body, row.attributes);
        for (const bool streaming : {true, false}) {
            const LoadOutcome outcome = LoadGpx(path, streaming);
            // Asserted, since FirstPoint needs a segment with a point. A failure ends the test and
            // leaves the remaining rows unchecked, whereas a wrong value below is reported and the
            // loop goes on.
            ASSERT_EQ(outcome.status, TrackLoaderI::LS_OK) << row.label;
            const std::string point = DumpPoint(FirstPoint(outcome));
            EXPECT_NE(point.find(row.expected), std::string::npos)
                << row.label << (streaming ? " streamed: " : ": ") << point;
        }
    }
}

TEST(GpxTrackLoader, SegmentsWithoutPointsAreSkippedAndTheirFolderStays)
{
    // A's only point lies at 0,0 and is left out, which the file counts as left out=1, yet folder
    // A stays. B's point at latitude 1, longitude 0 is kept, so a single zero coordinate is no
    // reason to drop a point. B's second segment has a name but no points and disappears, and its
    // S and D must not end up on the first segment.
    const LoadOutcome outcome = LoadGpx(WriteGpx(
        "<trk><name>A</name><trkseg><trkpt lat=\"0\" lon=\"0\"/></trkseg></trk>"
        "<trk><name>B</name><trkseg><trkpt lat=\"1\" lon=\"0\"/></trkseg>"
        "<trkseg><extensions><brv:name>S</brv:name><desc>D</desc></extensions></trkseg></trk>"));
    EXPECT_EQ(outcome.status, TrackLoaderI::LS_OK);
    EXPECT_EQ(outcome.DumpTree(),
              "file name= desc= metadataName= creator= keywords= author=//// copyright=0// "
              "kept{ document metadata left out=1/0/0/0 }\n"
              "  folder name=A desc=\n"
              "  folder name=B desc=\n"
              "    segment name= desc= points=1 params=0\n");
}

TEST(GpxTrackLoader, SegmentNamesFromExtensions)
{
    // The brv:desc element wins over the plain desc next to it, while the plain name is used
    // because no brv:name is given. The extensions follow the points, so a streaming reader learns
    // the segment's name only after it has read them.
    const LoadOutcome outcome = LoadGpx(
        WriteGpx("<trk><trkseg><trkpt lat=\"1\" lon=\"2\"/><extensions><name>plain</name>"
                 "<brv:desc>own</brv:desc><desc>plain desc</desc></extensions></trkseg></trk>"));
    EXPECT_NE(outcome.DumpTree().find("segment name=plain desc=own"), std::string::npos);
}

TEST(GpxTrackLoader, BrokenDocumentsByTable)
{
    const std::string folder = TestPaths::MakeTempDir();
    // The offset in the last row counts bytes from 0 at the start of the document: the declaration
    // takes 43, then <gpx> 5, <trk> 5 and <name> 6, which puts the bad byte at 59. Changing
    // anything before that byte means changing the number in the expected text.
    const struct
    {
        const char* label;
        std::string content;
        TrackLoaderI::LoadStatus status;
        const wchar_t* error;  // a part of the error text
    } rows[] = {
        {"not xml", "just text", TrackLoaderI::LS_BAD_FORMAT, L""},
        {"truncated", "<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"2\">", TrackLoaderI::LS_BAD_FORMAT,
         L"cut off"},
        {"other root", "<kml><trk/></kml>", TrackLoaderI::LS_BAD_FORMAT, L"No gpx tag."},
        {"no track", "<gpx><wpt lat=\"1\" lon=\"2\"/></gpx>", TrackLoaderI::LS_NO_TRACK, L""},
        // Letters are never replaced unseen: an encoding that cannot be read is named.
        {"unknown encoding",
         "<?xml version=\"1.0\" encoding=\"x-unknown\"?><gpx><trk><trkseg>"
         "<trkpt lat=\"1\" lon=\"2\"/></trkseg></trk></gpx>",
         TrackLoaderI::LS_BAD_FORMAT,
         L"The document is declared in the encoding \"x-unknown\", which this system does not "
         L"know."},
        {"no character of the encoding",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-3\"?><gpx><trk><name>\xA5</name><trkseg>"
         "<trkpt lat=\"1\" lon=\"2\"/></trkseg></trk></gpx>",
         TrackLoaderI::LS_BAD_FORMAT,
         L"The document is declared in the encoding \"ISO-8859-3\", but its bytes at offset 59 "
         L"are no character of it."},
    };
    for (const auto& row : rows) {
        // Every row overwrites the same file, so each load has to read the content afresh.
        const std::string path = folder + "/broken.gpx";
        TestFiles::Write(path, row.content);
        const LoadOutcome outcome = LoadGpx(path);
        EXPECT_EQ(outcome.status, row.status) << row.label;
        // Only a bad format is required to bring a text. A well-formed document without a track is
        // described by its status alone.
        if (row.status == TrackLoaderI::LS_BAD_FORMAT) {
            EXPECT_FALSE(outcome.error.empty()) << row.label;
        }
        EXPECT_NE(outcome.error.find(row.error), std::wstring::npos) << row.label;
        // Holds even for the rows that contain a track, such as the truncated one: what was read
        // before the error must not reach the tree.
        EXPECT_EQ(outcome.DumpTree(), "") << row.label;
    }
}

// Streamed or read whole, texts come in the encoding the declaration names, any that the system
// knows, and are saved as UTF-8; ISO-8859-1 is read as windows-1252, US-ASCII as the UTF-8 it is
// a part of, and UTF-16 named in 8-bit text as the UTF-8 it is written in.
TEST(GpxTrackLoader, TextsInTheEncodingTheDeclarationNames)
{
    // The bytes of each name are written in the encoding under test. One literal is split after
    // \x93 because a hex escape runs on over hex digits and would swallow the C of Caf. The UTF-8
    // row has a byte that is invalid there: it becomes U+FFFD and the load still succeeds.
    const struct
    {
        const char* encoding;
        const char* name;
        const char* expected;
    } rows[] = {
        {"ISO-8859-1", "Z\xFCrich", "Z\u00FCrich"},
        {"iso_8859-1",
         "\x93"
         "Caf\xE9\x94",
         "\u201CCaf\u00E9\u201D"},
        {"windows-1252", "5 \x80", "5 \u20AC"},
        {"US-ASCII", "Z\xC3\xBCrich", "Z\u00FCrich"},
        {"US-ASCII", "Z&#252;rich", "Z\u00FCrich"},
        {"UTF-8", "Z\xFCrich", "Z\uFFFDrich"},
        {"ISO-8859-15", "5 \xA4", "5 \u20AC"},
        {"windows-1250", "\x8A\xE8", "\u0160\u010D"},
        {"KOI8-R", "\xF0\xD2\xC9\xD7\xC5\xD4", "\u041F\u0440\u0438\u0432\u0435\u0442"},
        {"Shift_JIS", "\x93\xFA\x96\x7B", "\u65E5\u672C"},
        {"utf-16", "Z\xC3\xBCrich", "Z\u00FCrich"},
    };
    const std::string folder = TestPaths::MakeTempDir();
    for (const auto& row : rows) {
        for (const bool streaming : {true, false}) {
            const std::string label = row.encoding + std::string(streaming ? " streamed" : "");
            const std::string path = folder + "/encoded.gpx";
            // The name is placed in the metadata and in the point. The point also gives the
            // document a track, without which the load would end as LS_NO_TRACK and there would be
            // no file to save.
            TestFiles::Write(path, std::string("<?xml version=\"1.0\" encoding='") + row.encoding +
                                       "'?>\n<gpx version=\"1.1\"><metadata><name>" + row.name +
                                       "</name></metadata>" +
                                       OnePoint("<name>" + std::string(row.name) + "</name>") +
                                       "</gpx>");
            LoadOutcome outcome = LoadGpx(path, streaming);
            ASSERT_EQ(outcome.status, TrackLoaderI::LS_OK) << label;
            const std::string expected = row.expected;
            EXPECT_NE(outcome.DumpTree().find("metadataName=" + expected), std::string::npos)
                << label << ": " << outcome.DumpTree();
            GpxTrackSaver saver;
            // Saves over the file just loaded, so the text read back below is the saver's output
            // and no longer the bytes written above. The next pass writes its input again before
            // loading.
            ASSERT_EQ(saver.SaveTrack(TestFiles::Wide(path), outcome.tree.GetReader(),
                                      outcome.FirstFileId(), outcome.data),
                      TrackSaverI::SS_OK);
            EXPECT_NE(TestFiles::Read(path).find("<name>" + expected + "</name>"),
                      std::string::npos)
                << label;
        }
    }
}

TEST(GpxTrackLoader, ASecondLoadStartsWithoutTheFirstError)
{
    const std::string folder = TestPaths::MakeTempDir();
    TestFiles::Write(folder + "/bad.gpx", "<kml/>");
    // One loader, tree and data set serve both loads, because the error text is kept in the loader
    // and a new object would start without it anyway.
    GpxTrackLoader loader;
    TrackTree tree;
    auto data = boost::make_shared<TrackDataSetImpl>();
    EXPECT_EQ(
        loader.OpenTrack(TestFiles::Wide(folder + "/bad.gpx"), tree.GetCreator(), data, nullptr),
        TrackLoaderI::LS_BAD_FORMAT);
    EXPECT_EQ(loader.GetErrorDesc(), L"No gpx tag.");
    EXPECT_EQ(loader.OpenTrack(TestFiles::Wide(TestPaths::Sample("nmea.gpx")), tree.GetCreator(),
                               data, nullptr),
              TrackLoaderI::LS_OK);
    // The text of the first load must be gone after a successful one, or a caller asking the
    // loader afterwards would show an old error.
    EXPECT_EQ(loader.GetErrorDesc(), L"");
}

TEST(GpxTrackLoader, ProgressRisesThroughTheTracksToOneHundred)
{
    std::string body;
    for (int i = 0; i < 4; ++i)
        body +=
            "<trk><trkseg><trkpt lat=\"1\" lon=\"" + std::to_string(i + 1) + "\"/></trkseg></trk>";
    for (bool streaming : {true, false}) {
        // A new object for each pass: percents recorded in the first would end at 100 and the
        // second's 5 after it would break the rising order.
        auto progress = boost::make_shared<ScriptedProgress>();
        const LoadOutcome outcome = LoadGpx(WriteGpx(body), streaming, progress);
        EXPECT_EQ(outcome.status, TrackLoaderI::LS_OK);
        const std::vector<double>& p = progress->percents;
        // Seven is the 5 at the start plus the six values compared below. It also keeps p.end() -
        // 6 inside the vector.
        ASSERT_GE(p.size(), 7u);
        EXPECT_EQ(p.front(), 5);
        // Reading ends at 40 and the remaining 60 are shared among the tracks: with four of them
        // each adds 15, giving 55, 70, 85 and 100. A different number of tracks in body needs
        // different values here.
        EXPECT_EQ(std::vector<double>(p.end() - 6, p.end()),
                  (std::vector<double>{40, 40, 55, 70, 85, 100}));
        // Equal neighbours are allowed, which the two values of 40 need.
        for (size_t i = 1; i < p.size(); ++i)
            EXPECT_LE(p[i - 1], p[i]);
    }
}

TEST(GpxTrackLoader, CancellationBetweenTracksKeepsWhatWasAdded)
{
    std::string body;
    for (int i = 0; i < 4; ++i)
        body += "<trk><name>" + std::to_string(i) +
                "</name><trkseg><trkpt lat=\"1\" lon=\"2\"/>"
                "</trkseg></trk>";
    // With four tracks, 55 is the percent reported after the first one (40 + 60 / 4). The request
    // to stop therefore comes between the first and the second track.
    auto progress = boost::make_shared<ScriptedProgress>(55);
    const LoadOutcome outcome = LoadGpx(WriteGpx(body), true, progress);
    EXPECT_EQ(outcome.status, TrackLoaderI::LS_CANCELLED);
    auto reader = const_cast<TrackTree&>(outcome.tree).GetReader();
    // The first track stays complete, with its folder in the tree and its one segment in the data
    // set; nothing of the later three may appear.
    EXPECT_EQ(reader->GetCount(TrackTreeElemI::FOLDER), 1);
    EXPECT_EQ(outcome.data->GetAll().size(), 1u);
}

TEST(GpxTrackLoader, CancellationWhileReadingAddsNothing)
{
    auto progress = boost::make_shared<OperationProgress>();
    // Cancelled before the load begins, so the stop takes effect while the document is being read
    // and not between tracks, and the tree stays empty.
    progress->SetCancel();
    const LoadOutcome outcome = LoadGpx(TestPaths::Sample("nmea.gpx"), true, progress);
    EXPECT_EQ(outcome.status, TrackLoaderI::LS_CANCELLED);
    // The result has to reach the progress object as well as the return value, for code that holds
    // only the progress.
    EXPECT_EQ(progress->GetStatus(), TrackLoaderI::LS_CANCELLED);
    EXPECT_EQ(outcome.DumpTree(), "");
}

TEST(GpxTrackLoader, SniffLooksForTheRootAnywhereInTheHead)
{
    GpxTrackLoader loader;
    const std::string head = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\">";
    EXPECT_TRUE(loader.Sniff(head.data(), static_cast<int>(head.size())));
    // The given length ends after "<gp", but the buffer goes on with the rest of the tag. A Sniff
    // that read past the length would find the root and return true.
    EXPECT_FALSE(loader.Sniff(head.data(), static_cast<int>(head.find("<gpx") + 3)));
    EXPECT_FALSE(loader.Sniff("<gp", 3));
    EXPECT_EQ(loader.GetDefaultExt(), "gpx");
}

TEST(GpxTrackLoader, LoadingLeavesTheParsersWhiteSpaceSwitchAlone)
{
    // The switch is process-wide; a loader on a worker thread must never change it.
    TiXmlBase::SetCondenseWhiteSpace(true);
    for (bool streaming : {true, false})
        LoadGpx(TestPaths::Sample("nmea.gpx"), streaming);
    EXPECT_TRUE(TiXmlBase::IsWhiteSpaceCondensed());
    // The explicit call is what turns condensing off. The switch is a static of TinyXML, so it
    // remains off for whatever runs later in this process.
    GpxTrackLoader::PrepareXmlParser();
    EXPECT_FALSE(TiXmlBase::IsWhiteSpaceCondensed());
}

// A decimal comma or letters after the number make no coordinate: the point has no position.
TEST(GpxTrackLoader, CoordinatesWithMoreThanANumberAreNoPosition)
{
    // Of the four points only the last is kept: blanks or a tab around a number are accepted,
    // anything else beside it is not. One bad coordinate is enough, as the third point has a valid
    // latitude.
    const std::string body =
        "<trk><trkseg><trkpt lat=\"48,1\" lon=\"11,5\"/><trkpt lat=\"48.1abc\" lon=\"11.5\"/>"
        "<trkpt lat=\"48.1\" lon=\"11.5 x\"/><trkpt lat=\" 48.5 \" lon=\"\t11.25\"/>"
        "</trkseg></trk>";
    for (bool streaming : {true, false}) {
        const LoadOutcome outcome = LoadGpx(WriteGpx(body), streaming);
        ASSERT_EQ(outcome.status, TrackLoaderI::LS_OK) << streaming;
        const auto& points = outcome.data->Get(outcome.SegmentIds().front())->points;
        ASSERT_EQ(points.size(), 1u) << streaming;
        // Exact comparison works because 48.5 and 11.25 have exact binary forms. A value such as
        // 48.1 would call for a tolerance.
        EXPECT_EQ(points[0].position.y, 48.5);
        EXPECT_EQ(points[0].position.x, 11.25);
    }
}

TEST(GpxTrackLoader, PointsOffTheEarthAreLeftOut)
{
    // The limits themselves are valid: -90 with -180 is kept, while -90.5 and 180.01 are just
    // outside. With the ordinary last point that makes two of six, and one coordinate out of range
    // is enough to drop a point.
    const std::string body =
        "<trk><trkseg><trkpt lat=\"99999999999999999999\" lon=\"11\"/>"
        "<trkpt lat=\"48.5\" lon=\"1e20\"/><trkpt lat=\"-90.5\" lon=\"11\"/>"
        "<trkpt lat=\"48.5\" lon=\"180.01\"/><trkpt lat=\"-90\" lon=\"-180\"/>"
        "<trkpt lat=\"48.5\" lon=\"11.25\"/></trkseg></trk>";
    for (bool streaming : {true, false}) {
        const LoadOutcome outcome = LoadGpx(WriteGpx(body), streaming);
        ASSERT_EQ(outcome.status, TrackLoaderI::LS_OK) << streaming;
        EXPECT_EQ(outcome.data->Get(outcome.SegmentIds().front())->points.size(), 2u) << streaming;
    }
}
