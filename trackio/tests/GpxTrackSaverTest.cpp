/*
 * Checks that a track tree written as GPX keeps its content, that refused saves leave the disk as
 * it was, and that numbers and times are printed to fixed rules. Many tests start from SmallTree,
 * change its tree or points, save to a fresh temporary folder, and then search the raw text or
 * load the file again. Loaded results arrive as a LoadOutcome, which is compared through its text
 * dump, through ValidContent or point by point with ExpectSamePoint. The saver needs the tree, the
 * id of the file element and the point data together, as segments in the tree find their points in
 * the data set by id.
 */
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include "TestFiles.h"
#include "TrackDump.h"
#include "core/String.h"
#include "core/TimeConv.h"
#include "testsupport/GpxRootCheck.h"
#include "testsupport/TestPaths.h"
#include "trackbase/TrackDigest.h"
#include "trackbase/TrackTreeAlg.h"
#include "trackio/GpxElementWriter.h"
#include "trackio/GpxTrackLoader.h"
#include "trackio/GpxTrackSaver.h"
#include "trackio/SaveManager.h"

namespace {

// Longitude comes first, as x, and latitude second, as y; a GPX point usually names them the other
// way round. An empty time string gives the null time, which the tests use for a point without
// time.
TrackPoint Point(double lon, double lat, double ele, const char* time)
{
    TrackPoint point;
    point.position = TVector3<double>(lon, lat, ele);
    point.time = TimeConv::FromXmlTime(time);
    return point;
}

// A file "Golden" with one folder, one segment and three points, the middle one filtered out.
struct SmallTree
{
    // The tree holds names and structure, the data set holds the points; the segment id is what
    // joins the two. A segment added to one without the other has no points to write.
    TrackTree tree;
    boost::shared_ptr<TrackDataSetImpl> data{new TrackDataSetImpl};
    int fileId = 0, folderId = 0, segmentId = 0;

    // Parents are added before their children because each call needs the id returned by the one
    // before it. The text fields are filled so that the golden file and the dump test exercise the
    // metadata elements.
    SmallTree()
    {
        TrackInfo::WholeFile file;
        file.name = L"Golden";
        file.desc = L"A small tree";
        file.author.name = L"Ann";
        file.author.email = L"ann@example.org";
        file.author.link.href = L"http://example.org/ann";
        file.author.link.text = L"Ann's page";
        file.copyright.author = L"Ann";
        file.copyright.year = 2024;
        file.copyright.license = L"CC0";
        file.links.push_back({L"Home", L"text/html", L"http://example.org"});
        file.keywords = L"test, golden";
        auto creator = tree.GetCreator();
        fileId = creator->AddFile(file);
        TrackInfo::Folder folder;
        folder.name = L"Track 1";
        folder.desc = L"Morning";
        folderId = creator->AddFolder(folder, fileId, -1);
        TrackInfo::Segment segment;
        segment.name = L"Part A";
        segment.desc = L"Uphill";
        segmentId = creator->AddSegment(segment, folderId, -1);

        auto points = boost::make_shared<TrackData>();
        // Carries ten optional values, so its validity mask has ten bits set; the dump after a
        // reload shows this as params=1023, which is 2^10 - 1.
        TrackPoint full = Point(11.5, 48.1, 520.25, "2024-05-01T06:00:00.123Z");
        full.SetPosFixType(FIX_3D);
        full.SetSatInView(9);
        full.SetHdop(0.9);
        full.SetVdop(1.4);
        full.SetPdop(1.7);
        full.SetGpsSpeed(12.34);
        full.SetGpsAzimuth(270);
        full.SetTemperature(21.5f);
        full.SetHeartRate(140);
        full.SetCadence(85);
        // The filter reason makes this point invalid, and the saver skips it. It sits in the
        // middle, so after a reload the third point here is found at index 1.
        TrackPoint filtered = Point(11.6, 48.2, 0, "2024-05-01T06:00:01Z");
        filtered.SetFilterReason(7);
        TrackPoint plain = Point(-0.5, -33.25, -2, "2024-05-01T06:00:02Z");
        plain.SetHeartRate(141);
        points->points = {full, filtered, plain};
        data->Add(segmentId, points);
    }

    // A new saver serves each call, so the error text belongs to this save alone. The text is
    // handed out even when the status is SS_OK, since a save can succeed and still report a
    // segment it left out.
    TrackSaverI::SaveStatus Save(const std::string& path, std::wstring* error = nullptr)
    {
        GpxTrackSaver saver;
        const auto status = saver.SaveTrack(TestFiles::Wide(path), tree.GetReader(), fileId, data);
        if (error)
            *error = saver.GetErrorDesc();
        return status;
    }
};

std::string DataPath(const std::string& name)
{
    return std::string(BRV_TEST_DATA_DIR) + "/" + name;
}

// The tolerances follow the decimals written. Elevation has two, so rounding may move it by 0.005;
// speed, azimuth and temperature allow 0.05 for one decimal, as when 12.34 is written as 12.3 and
// comes back 0.04 off. The tiny extra terms absorb floating-point noise at the exact half. The
// remaining values must come back equal.
void ExpectSamePoint(const TrackPoint& a, const TrackPoint& b, const std::string& label)
{
    EXPECT_NEAR(a.position.x, b.position.x, 1e-6) << label;
    EXPECT_NEAR(a.position.y, b.position.y, 1e-6) << label;
    EXPECT_NEAR(a.position.z, b.position.z, 0.005 + 1e-9) << label;
    EXPECT_NEAR(a.time.GetAbsSeconds(), b.time.GetAbsSeconds(), 0.001) << label;
    // Compares which optional values are present, so a value lost or invented on the way fails
    // here even where the checks below are skipped because the first point lacks it.
    EXPECT_EQ(a.GetParamsValidity(), b.GetParamsValidity()) << label;
    EXPECT_EQ(a.IsValid(), b.IsValid()) << label;
    if (a.HasGpsSpeed()) {
        EXPECT_NEAR(a.GetGpsSpeed(), b.GetGpsSpeed(), 0.05 + 1e-4) << label;
    }
    if (a.HasGpsAzimuth()) {
        EXPECT_NEAR(a.GetGpsAzimuth(), b.GetGpsAzimuth(), 0.05 + 1e-4) << label;
    }
    if (a.HasTemperature()) {
        EXPECT_NEAR(a.GetTemperature(), b.GetTemperature(), 0.05 + 1e-4) << label;
    }
    EXPECT_EQ(a.GetHdop(), b.GetHdop()) << label;
    EXPECT_EQ(a.GetVdop(), b.GetVdop()) << label;
    EXPECT_EQ(a.GetPdop(), b.GetPdop()) << label;
    EXPECT_EQ(a.GetSatInView(), b.GetSatInView()) << label;
    EXPECT_EQ(a.GetPosFixType(), b.GetPosFixType()) << label;
    EXPECT_EQ(a.GetHeartRate(), b.GetHeartRate()) << label;
    EXPECT_EQ(a.GetCadence(), b.GetCadence()) << label;
}

// The valid points of every segment, in tree order, per folder name.
std::vector<std::pair<std::string, std::vector<TrackPoint>>> ValidContent(const LoadOutcome& o)
{
    std::vector<std::pair<std::string, std::vector<TrackPoint>>> content;
    // The outcome is const, so the cast is needed to get a reader; this function uses it for
    // reading alone.
    auto reader = const_cast<TrackTree&>(o.tree).GetReader();
    for (int id : o.SegmentIds()) {
        TrackInfo::Folder folder;
        reader->GetFolder(reader->GetElem(id)->GetParentId(), folder);
        std::vector<TrackPoint> valid;
        for (const TrackPoint& point : o.data->Get(id)->points)
            if (point.IsValid())
                valid.push_back(point);
        // Segments without a valid point are dropped from both sides of a comparison. One that is
        // empty on one side only therefore does not shift the pairing of those after it.
        if (!valid.empty())
            content.emplace_back(String::WideToUtf8(folder.name), valid);
    }
    return content;
}

LoadOutcome SaveAndReload(const LoadOutcome& original, const std::string& path)
{
    GpxTrackSaver saver;
    // Plain auto drops the reference, so this is a copy of the TrackTree object that lives until
    // the function returns.
    auto tree = const_cast<TrackTree&>(original.tree);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one. After a failed save the load still runs, and callers that check
    // its status stop there.
    EXPECT_EQ(saver.SaveTrack(TestFiles::Wide(path), tree.GetReader(), original.FirstFileId(),
                              original.data),
              TrackSaverI::SS_OK);
    return LoadGpx(path);
}

}  // namespace

TEST(GpxTrackSaver, SmallTreeMatchesTheGoldenFile)
{
    SmallTree small;
    const std::string path = TestPaths::MakeTempDir() + "/golden.gpx";
    ASSERT_EQ(small.Save(path), TrackSaverI::SS_OK);
    // After an intended change of the format, BRV_UPDATE_GOLDEN=1 rewrites the file; review it.
    if (std::getenv("BRV_UPDATE_GOLDEN"))
        TestFiles::Write(DataPath("golden_small.gpx"), TestFiles::Read(path));
    // The comparison is byte for byte, so a change of indentation or attribute order fails too.
    // When the golden file has just been rewritten from this output, the two sides are equal by
    // construction.
    EXPECT_EQ(TestFiles::Read(path), TestFiles::Read(DataPath("golden_small.gpx")));
}

// Schema checks of other programs reject a document whose root carries what belongs to a schema.
TEST(GpxTrackSaver, TheRootCarriesOnlyWhatTheGpx11SchemaAllows)
{
    SmallTree small;
    const std::string path = TestPaths::MakeTempDir() + "/root.gpx";
    ASSERT_EQ(small.Save(path), TrackSaverI::SS_OK);
    EXPECT_EQ(RootAttributesBeyondGpx11(TestFiles::Read(path)), std::vector<std::string>());
    // Tests the helper itself, since an empty list above would mean nothing from a helper that
    // never finds anything. It must report the two schema attributes in document order and pass
    // over version and the namespace declaration, with either kind of quote.
    EXPECT_EQ(RootAttributesBeyondGpx11("<gpx version=\"1.1\" targetNamespace=\"x\" "
                                        "xmlns:a='y' elementFormDefault=\"q\">"),
              (std::vector<std::string>{"targetNamespace", "elementFormDefault"}));
}

// The loader's size limit lets every file through that this writer makes of the most points a
// load holds: no point it writes may be longer than the loader counts with.
TEST(GpxTrackSaver, NoPointIsLongerThanTheLoaderCountsWith)
{
    // Minus signs, nine decimals and milliseconds make each text long. A new optional value on
    // TrackPoint that the saver writes belongs here too, or the measured length falls short of the
    // real maximum.
    TrackPoint widest =
        Point(-179.123456789, -89.123456789, -999999.99, "2024-12-31T23:59:59.999Z");
    widest.SetPosFixType(FIX_3D);  // "none" marks the point filtered, and so unwritten
    widest.SetSatInView(255);
    widest.SetHdop(6553.5);
    widest.SetVdop(6553.5);
    widest.SetPdop(6553.5);
    widest.SetGpsSpeed(3999.95);
    widest.SetGpsAzimuth(-359.95);
    widest.SetTemperature(-99.95f);
    widest.SetHeartRate(255);
    widest.SetCadence(255);
    std::vector<size_t> sizes;
    // Saving the same tree with one point and then with two lets the subtraction below cancel the
    // root, the metadata and the closing tags. What remains is the cost of one point with its line
    // breaks and indentation.
    for (size_t count : {1, 2}) {
        SmallTree small;
        // Replaces the three points of the small tree, so the count in the file is exactly the
        // loop value.
        small.data->Get(small.segmentId)->points.assign(count, widest);
        const std::string path = TestPaths::MakeTempDir() + "/widest.gpx";
        ASSERT_EQ(small.Save(path), TrackSaverI::SS_OK);
        sizes.push_back(TestFiles::Read(path).size());
    }
    const auto pointBytes = static_cast<long long>(sizes[1] - sizes[0]);
    // The lower bound guards the upper one: if the saver dropped some of the values, the point
    // would be short and would pass the limit without testing it.
    EXPECT_GT(pointBytes, 450) << "written with every value";
    EXPECT_LE(pointBytes, GpxTrackLoader::MAX_WRITTEN_POINT_BYTES);
}

TEST(GpxTrackSaver, SamplesSurviveSaveAndLoad)
{
    // The originals come from files this saver did not write, so the loop tests load, save and
    // load. The first load is the reference, and what the loader itself does not keep is not
    // compared.
    for (const char* name :
         {"gpx_garmin_extensions.gpx", "mtk_logger.gpx", "nmea.gpx", "wahoo-element-bolt.gpx"}) {
        const LoadOutcome original = LoadGpx(TestPaths::Sample(name));
        const LoadOutcome again = SaveAndReload(original, TestPaths::MakeTempDir() + "/x.gpx");
        ASSERT_EQ(again.status, TrackLoaderI::LS_OK) << name;
        const auto before = ValidContent(original);
        const auto after = ValidContent(again);
        // ASSERT is needed for both size checks, as the loops below index the two sides with the
        // same numbers.
        ASSERT_EQ(before.size(), after.size()) << name;
        for (size_t s = 0; s < before.size(); ++s) {
            EXPECT_EQ(before[s].first, after[s].first) << name;
            ASSERT_EQ(before[s].second.size(), after[s].second.size()) << name;
            for (size_t i = 0; i < before[s].second.size(); ++i)
                ExpectSamePoint(before[s].second[i], after[s].second[i],
                                std::string(name) + " point " + std::to_string(i));
            // Positions to the 7 decimals of the digest, elevations and times as written.
            TrackDigest was, is;
            // The digest is stricter on position than the point check above. A longitude of
            // 11.5000005 instead of 11.5 is within the tolerance of 1e-6 but changes the seventh
            // decimal and so the digest.
            for (const TrackPoint& point : before[s].second)
                was.Add(point);
            for (const TrackPoint& point : after[s].second)
                is.Add(point);
            EXPECT_EQ(was.Hex(), is.Hex()) << name << " segment " << s;
        }
    }
}

TEST(GpxTrackSaver, SmallTreeSurvivesSaveAndLoadWithItsMetadata)
{
    SmallTree small;
    const std::string path = TestPaths::MakeTempDir() + "/small.gpx";
    ASSERT_EQ(small.Save(path), TrackSaverI::SS_OK);
    const LoadOutcome again = LoadGpx(path);
    ASSERT_EQ(again.status, TrackLoaderI::LS_OK);
    // The name given to the file comes back as metadataName while the name itself stays empty,
    // because it is written into the document and read as the document's own name. Two points are
    // left of three, as the filtered one was not written.
    EXPECT_EQ(again.DumpTree(),
              "file name= desc=A small tree metadataName=Golden creator=Brenvolt "
              "keywords=test, golden author=Ann/ann@example.org/http://example.org/ann/Ann's "
              "page/ copyright=2024/CC0/Ann link=http://example.org/Home/text/html\n"
              "  folder name=Track 1 desc=Morning\n"
              "    segment name=Part A desc=Uphill points=2 params=1023\n");
    const auto& points = again.data->Get(again.SegmentIds().front())->points;
    const auto& original = small.data->Get(small.segmentId)->points;
    ExpectSamePoint(points[0], original[0], "full");
    // Index 1 is compared with index 2 of the source, because the filtered point between them is
    // missing from the file.
    ExpectSamePoint(points[1], original[2], "plain");

    // Saved again, the name the document gave itself is kept, not dropped.
    const LoadOutcome third = SaveAndReload(again, TestPaths::MakeTempDir() + "/third.gpx");
    // This second round starts from a tree whose name is empty and whose metadataName is set, the
    // reverse of SmallTree, so it covers the other source of the written name.
    EXPECT_NE(third.DumpTree().find("metadataName=Golden"), std::string::npos);
}

TEST(GpxTrackSaver, MarkupCharactersInTextsSurvive)
{
    SmallTree small;
    auto editor = small.tree.GetEditor();
    // Ampersand and less-than must be escaped in XML text, and quotes in attributes. The last two
    // characters take two and three bytes in UTF-8 and so test the encoding as well.
    editor->SetNodeInfo(small.folderId, L"Tom & Jerry <3 \"quoted\" 'single' \u00e9\u4e2d", false);
    editor->SetNodeInfo(small.segmentId, L"a<b>&c", false);
    editor->SetNodeInfo(small.fileId, L"R&D \"<file>\"", false);
    const std::string path = TestPaths::MakeTempDir() + "/escaped.gpx";
    ASSERT_EQ(small.Save(path), TrackSaverI::SS_OK);
    const LoadOutcome again = LoadGpx(path);
    ASSERT_EQ(again.status, TrackLoaderI::LS_OK);
    const std::string tree = again.DumpTree();
    // The dump shows the texts after parsing, so they must appear here unescaped. A text escaped
    // twice would show an entity such as &amp; and fail.
    EXPECT_NE(tree.find("metadataName=R&D \"<file>\""), std::string::npos) << tree;
    // The byte escapes are the UTF-8 form of the two characters set above: C3 A9 for U+00E9 and E4
    // B8 AD for U+4E2D.
    EXPECT_NE(tree.find("folder name=Tom & Jerry <3 \"quoted\" 'single' \xC3\xA9\xE4\xB8\xAD"),
              std::string::npos)
        << tree;
    EXPECT_NE(tree.find("segment name=a<b>&c"), std::string::npos) << tree;
}

TEST(GpxTrackSaver, FailedSavesKeepTheOldFileAndSayWhy)
{
    const std::string folder = TestPaths::MakeTempDir();
    const std::string readOnly = folder + "/readonly.gpx";
    TestFiles::Write(readOnly, "old content");
    // Mode 0444 removes write permission from everyone, the owner included, while the test can
    // still read the file back at the end.
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    const struct
    {
        std::string path;
        // A fragment of the message, not the whole of it, so the wording around it may change
        // freely.
        const wchar_t* reason;
    } rows[] = {{folder + "/missing/x.gpx", L"does not exist"}, {readOnly, L"read-only"}};
    SmallTree small;
    for (const auto& row : rows) {
        std::wstring error;
        EXPECT_EQ(small.Save(row.path, &error), TrackSaverI::SS_WRITE_ERROR) << row.path;
        EXPECT_NE(error.find(row.reason), std::wstring::npos) << String::WideToUtf8(error);
    }
    EXPECT_EQ(TestFiles::Read(readOnly), "old content");
    // The listing proves more than the content check: no temporary file is left behind by either
    // refusal, and the missing folder was not created on the way.
    EXPECT_EQ(TestFiles::ListFolder(folder), "readonly.gpx;");
}

TEST(GpxTrackSaver, ASegmentWithoutPointsIsLeftOutAndReported)
{
    SmallTree small;
    TrackInfo::Segment lonely;
    lonely.name = L"no data";
    // No points are added to the data set for this id, which is what sets the segment apart from
    // one that merely has an empty point list.
    const int lonelyId = small.tree.GetCreator()->AddSegment(lonely, small.folderId, -1);
    const std::string path = TestPaths::MakeTempDir() + "/partial.gpx";
    std::wstring error;
    // The status stays SS_OK although a segment was skipped. Callers learn of the omission from
    // the error text alone, which names the segment by its id.
    EXPECT_EQ(small.Save(path, &error), TrackSaverI::SS_OK);
    EXPECT_NE(error.find(std::to_wstring(lonelyId)), std::wstring::npos);
    EXPECT_EQ(TestFiles::Read(path).find("no data"), std::string::npos);
    EXPECT_EQ(LoadGpx(path).status, TrackLoaderI::LS_OK);
}

TEST(GpxTrackSaver, SegmentsDirectlyUnderTheFileGetTracksOfTheirOwn)
{
    TrackTree tree;
    auto creator = tree.GetCreator();
    const int fileId = creator->AddFile(TrackInfo::WholeFile());
    auto data = boost::make_shared<TrackDataSetImpl>();
    for (int i = 0; i < 2; ++i) {
        // The parent is the file and not a folder. GPX allows a trkseg only inside a trk, so the
        // saver has to supply the track around it.
        const int id = creator->AddSegment(TrackInfo::Segment(), fileId, -1);
        auto points = boost::make_shared<TrackData>();
        points->points = {Point(1 + i, 2, 3, "2020-01-01T00:00:00Z")};
        data->Add(id, points);
    }
    const std::string path = TestPaths::MakeTempDir() + "/bare.gpx";
    GpxTrackSaver saver;
    ASSERT_EQ(saver.SaveTrack(TestFiles::Wide(path), tree.GetReader(), fileId, data),
              TrackSaverI::SS_OK);
    const LoadOutcome again = LoadGpx(path);
    EXPECT_EQ(again.status, TrackLoaderI::LS_OK);
    EXPECT_EQ(again.SegmentIds().size(), 2u);
    // Each written trk is read back as a folder. Two segments give two folders, which shows that
    // they were not gathered into one shared track.
    EXPECT_EQ(const_cast<TrackTree&>(again.tree).GetReader()->GetCount(TrackTreeElemI::FOLDER), 2);
}

TEST(GpxTrackSaver, WhatIsWrittenByTable)
{
    const struct
    {
        const char* label;
        // A plain function pointer is enough because the lambdas capture nothing; each gets its
        // tree as the argument and changes it before the save.
        void (*change)(SmallTree&);
        const char* present;  // "" for none
        const char* absent;
    } rows[] = {
        {"heart rate only",
         [](SmallTree& t) {
             // Heart rate goes into the TrackPointExtension block. With no other optional value
             // set, the brv:gps element must be missing altogether and not be written empty.
             TrackPoint p = Point(1, 2, 3, "2020-01-01T00:00:00Z");
             p.SetHeartRate(99);
             t.data->Get(t.segmentId)->points = {p};
         },
         "<extensions><gpxtpx:TrackPointExtension><gpxtpx:hr>99</gpxtpx:hr>"
         "</gpxtpx:TrackPointExtension></extensions>",
         "brv:gps"},
        {"speed without azimuth",
         [](SmallTree& t) {
             // The speed is rounded to one decimal, 12.34 to 12.3, and the self-closed element
             // shows that no azimuth attribute follows it.
             TrackPoint p = Point(1, 2, 3, "2020-01-01T00:00:00Z");
             p.SetGpsSpeed(12.34);
             t.data->Get(t.segmentId)->points = {p};
         },
         "<brv:gps speed=\"12.3\"/>", "azimuth"},
        // The null time stands for no time: no date of 1899 is made up for it.
        {"null time", [](SmallTree& t) { t.data->Get(t.segmentId)->points = {Point(1, 2, 3, "")}; },
         "<ele>3.00</ele></trkpt>", "<time>"},
    };
    for (const auto& row : rows) {
        SmallTree small;
        row.change(small);
        const std::string path = TestPaths::MakeTempDir() + "/t.gpx";
        ASSERT_EQ(small.Save(path), TrackSaverI::SS_OK) << row.label;
        std::string text = TestFiles::Read(path);
        // Line breaks and tabs are removed so that the expected fragments can span several
        // elements without repeating the indentation. Spaces stay, as they separate attributes.
        text.erase(
            std::remove_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\t'; }),
            text.end());
        EXPECT_NE(text.find(row.present), std::string::npos) << row.label << "\n" << text;
        // An empty string is found at position 0 of any text, so without this test a row that
        // leaves the field empty would fail.
        if (*row.absent) {
            EXPECT_EQ(text.find(row.absent), std::string::npos) << row.label;
        }
    }
}

TEST(GpxTrackSaver, MetadataParts)
{
    TrackTree tree;
    TrackInfo::WholeFile file;
    file.copyright.author = L"Ann";
    file.copyright.license = L"CC0";
    file.author.name = L"Bob";
    // GPX 1.1 splits an address at the @ into the required attributes id and domain. This one
    // lacks the id and the one below lacks the domain, and in both cases the whole email element
    // is left out.
    file.author.email = L"@nowhere";
    const int fileId = tree.GetCreator()->AddFile(file);
    TrackInfo::WholeFile bare;
    bare.author.email = L"bob@";
    const int bareId = tree.GetCreator()->AddFile(bare);
    const std::string folder = TestPaths::MakeTempDir();
    GpxTrackSaver saver;
    auto data = boost::make_shared<TrackDataSetImpl>();
    ASSERT_EQ(saver.SaveTrack(TestFiles::Wide(folder + "/a.gpx"), tree.GetReader(), fileId, data),
              TrackSaverI::SS_OK);
    const std::string a = TestFiles::Read(folder + "/a.gpx");
    EXPECT_NE(a.find("<copyright author=\"Ann\">\n\t\t<license>CC0</license>"), std::string::npos)
        << a;
    EXPECT_EQ(a.find("<year>"), std::string::npos);
    EXPECT_EQ(a.find("<email"), std::string::npos);
    // The file element has no segments and the data set is empty, so the result is metadata alone,
    // and that still counts as a successful save.
    EXPECT_EQ(a.find("<trk>"), std::string::npos);
    ASSERT_EQ(saver.SaveTrack(TestFiles::Wide(folder + "/b.gpx"), tree.GetReader(), bareId, data),
              TrackSaverI::SS_OK);
    EXPECT_EQ(TestFiles::Read(folder + "/b.gpx").find("<email"), std::string::npos);
    // No element has the id 99. The listing below then shows that the refused save left no c.gpx
    // behind.
    EXPECT_EQ(saver.SaveTrack(TestFiles::Wide(folder + "/c.gpx"), tree.GetReader(), 99, data),
              TrackSaverI::SS_NO_ELEMENT);
    EXPECT_EQ(TestFiles::ListFolder(folder), "a.gpx;b.gpx;");
}

// Times are rounded to the nearest millisecond, and a fraction that comes out as zero is not
// written. So 08.0004 becomes 08, while 23:59:59.9996 rounds to a full second and carries through
// minute, hour and day to 2004-08-08T00:00:00Z. The last instant of year 9999 is held at .999,
// since carrying would need a year of five digits. A null time gives an empty text.
TEST(GpxTrackSaver, FormatTimeKeepsMilliseconds)
{
    const struct
    {
        const char* in;
        const char* out;
    } rows[] = {{"2008-01-27T13:03:22.836Z", "2008-01-27T13:03:22.836Z"},
                {"2004-08-07T03:29:08.379Z", "2004-08-07T03:29:08.379Z"},
                {"2004-08-07T03:29:08.999Z", "2004-08-07T03:29:08.999Z"},
                {"2004-08-07T03:29:08Z", "2004-08-07T03:29:08Z"},
                {"2004-08-07T03:29:08.0004Z", "2004-08-07T03:29:08Z"},
                {"2004-08-07T23:59:59.9996Z", "2004-08-08T00:00:00Z"},
                {"9999-12-31T23:59:59.9999Z", "9999-12-31T23:59:59.999Z"},
                {"", ""}};
    for (const auto& row : rows)
        EXPECT_EQ(GpxElementWriter::FormatTime(TimeConv::FromXmlTime(row.in)), row.out) << row.in;
}

// Degrees are rounded to nine decimals, then trailing zeros are cut, but at least six decimals
// stay. So 48.1 becomes 48.100000, 8.707621666 keeps its nine, and 179.9999999999, with ten nines
// after the point, rounds up to 180.000000.
TEST(GpxTrackSaver, FormatDegreesKeepsNineDecimals)
{
    const struct
    {
        double in;
        const char* out;
    } rows[] = {{51.695178347, "51.695178347"},
                {8.707621666, "8.707621666"},
                {-0.035187, "-0.035187"},
                {48.1, "48.100000"},
                {42.11872333333333, "42.118723333"},
                {-88.1217216666667, "-88.121721667"},
                {0.0, "0.000000"},
                {179.9999999999, "180.000000"}};
    for (const auto& row : rows)
        EXPECT_EQ(GpxElementWriter::FormatDegrees(row.in), row.out) << row.in;
}

// A point without time loads, saves and loads again without one; the calendar's last instant
// stays within the calendar.
TEST(GpxTrackSaver, TimelessAndLastInstantSurviveLoadSaveLoad)
{
    const std::string folder = TestPaths::MakeTempDir();
    // The first point has no time element, and the second has a fraction that would round into the
    // year 10000.
    TestFiles::Write(folder + "/in.gpx",
                     "<gpx version=\"1.1\"><trk><trkseg><trkpt lat=\"48.1\" lon=\"11.5\"/>"
                     "<trkpt lat=\"48.2\" lon=\"11.6\"><time>9999-12-31T23:59:59.9999Z</time>"
                     "</trkpt></trkseg></trk></gpx>");
    const LoadOutcome original = LoadGpx(folder + "/in.gpx");
    ASSERT_EQ(original.status, TrackLoaderI::LS_OK);
    const LoadOutcome again = SaveAndReload(original, folder + "/out.gpx");
    ASSERT_EQ(again.status, TrackLoaderI::LS_OK);
    const std::string saved = TestFiles::Read(folder + "/out.gpx");
    EXPECT_EQ(saved.find("1899"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<time>9999-12-31T23:59:59.999Z</time>"), std::string::npos) << saved;
    const auto& points = again.data->Get(again.SegmentIds().front())->points;
    ASSERT_EQ(points.size(), 2u);
    EXPECT_TRUE(points[0].time.IsNull());
    // The value read back is the one held at .999, not the .9999 of the input, so a further save
    // would write the same text again.
    EXPECT_EQ(points[1].time, TimeConv::FromXmlTime("9999-12-31T23:59:59.999Z"));
}

TEST(SaveManager, OnlyGpxIsRegistered)
{
    SaveManager manager;
    // ASSERT stops the test here if the saver is missing, because the next line dereferences the
    // pointer.
    ASSERT_NE(manager.GetTrackSaver(TFT_GPX), nullptr);
    EXPECT_EQ(manager.GetTrackSaver(TFT_GPX)->GetDefaultExt(), "gpx");
    EXPECT_EQ(manager.GetTrackSaver(TFT_NMEA), nullptr);
    EXPECT_EQ(manager.GetTrackSaver(TFT_UNKNOWN), nullptr);
}
