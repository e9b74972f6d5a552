/*
 * Tests the CSV side of the library in both directions: splitting and quoting of fields,
 * recognition and loading of six-column track files, and export with a chosen field order,
 * separator and unit system. The loader is tested at three levels, from the head of a file through
 * a single record to a whole file on disk. The writer is tested first through the line it makes
 * for one point, then through complete files, including one that cannot be written to its end.
 * File tests work in a temporary folder of their own.
 */
#include <gtest/gtest.h>
#include <boost/make_shared.hpp>

#include "NmeaLoadHelper.h"
#include "TestFiles.h"
#include "core/String.h"
#include "core/TimeConv.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/TestPaths.h"
#include "trackbase/TrackDataSetImpl.h"
#include "trackbase/TrackPointEx.h"
#include "trackbase/TrackTree.h"
#include "trackio/CsvFields.h"
#include "trackio/CsvTrackLoader.h"
#include "trackio/CsvTrackWriter.h"

namespace {

const char kHeader[] = "time,lat,lon,ele,speed,course\n";
// Six fields, five commas, in the order of the header above; the speed is in m/s. The Sniff rows
// build on this line, and one of them searches for its text, so a change here must be carried over
// there.
const char kRecord[] = "1210000000,48.1,11.5,520,3.2,90\n";

std::string Repeat(const std::string& line, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += line;
    return text;
}

bool Sniff(const std::string& head)
{
    return CsvTrackLoader().Sniff(head.data(), static_cast<int>(head.size()));
}

// Longitude comes first, as x; latitude is y and elevation z. Swapped arguments would still
// compile.
TrackPointEx MakePoint(double lon, double lat, double ele, const Time& time)
{
    return TrackPointEx(TVector3<double>(lon, lat, ele), time);
}

}  // namespace

TEST(CsvFields, QuotedFieldsReadBack)
{
    const std::vector<std::string> fields = {"plain", "a,b", "say \"hi\"", "", "x\r\ny", "\""};
    const std::string line = CsvFields::Join(fields, ',');
    // Only fields that contain the separator, a quote or a line break are quoted, and inner quotes
    // are doubled: a lone quote becomes four. The empty field stays bare between its two commas.
    EXPECT_EQ(line, "plain,\"a,b\",\"say \"\"hi\"\"\",,\"x\r\ny\",\"\"\"\"");
    std::vector<std::string> back;
    ASSERT_TRUE(CsvFields::Split(line, ',', back));
    EXPECT_EQ(back, fields);
    // Quoting depends on the separator in use, so a comma is plain text in a file separated by
    // semicolons.
    EXPECT_EQ(CsvFields::Quote("a;b", ';'), "\"a;b\"");
    EXPECT_EQ(CsvFields::Quote("a,b", ';'), "a,b");
    // Two malformed lines: a quote that is never closed, and text following a closing quote before
    // the next separator.
    EXPECT_FALSE(CsvFields::Split("\"open", ',', back));
    EXPECT_FALSE(CsvFields::Split("\"closed\"x,y", ',', back));
}

TEST(CsvTrackLoader, SniffByTable)
{
    const std::string records = Repeat(kRecord, 5);
    std::string cut = kHeader + records;
    // The match runs into the next line, but only the ten characters of "520,3.2,90" are replaced,
    // so the line break stays and just this one line loses a field.
    cut.replace(cut.find("520,3.2,90\n1210"), 10, "520,90");  // second data line: 4 commas
    // Neighbouring rows mark the limits. Four valid records suffice, even with an empty line
    // between them and the header, but three followed by one with a time out of range do not. An
    // unfinished last line is forgiven, since the head of a file may stop anywhere, while a wrong
    // comma count in the middle is not.
    const struct
    {
        const char* name;
        std::string head;
        bool csv;
    } rows[] = {
        {"header and five records", kHeader + records, true},
        {"CR LF and empty lines", "time,a,b,c,d,e\r\n\r\n" + Repeat("1210000000,1,2,3,4,5\r\n", 4),
         true},
        {"records only", records, true},
        {"last line cut by the head", kHeader + records + "1210000000,48", true},
        {"a middle line with four commas", cut, false},
        {"three lines", kHeader + Repeat(kRecord, 2), false},
        {"seven commas", Repeat("1,2,3,4,5,6,7,8\n", 6), false},
        {"three valid records", kHeader + Repeat(kRecord, 3) + "99999999,1,2,3,4,5\n", false},
        {"decimal commas, semicolons", Repeat("1210000000;48,1;11,5;520;3,2;90\n", 6), false},
        {"empty", "", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Sniff(row.head), row.csv) << row.name;
}

TEST(CsvTrackLoader, RecordsByTable)
{
    using R = CsvTrackLoader;
    // The values lie close to the limits: 1e8 is the earliest time accepted and 99999999 is
    // refused, 360 passes as a course and 360.5 does not. A position of 0, 0 is out of range, yet
    // 0.000001 degrees beside it is fine. Text that is no finite number gives
    // RECORD_NOT_SIX_NUMBERS; a finite but absurd one such as 1e308 gives RECORD_OUT_OF_RANGE.
    const struct
    {
        const char* line;
        R::RecordResult result;
    } rows[] = {
        {"1210000000,48.1,11.5,520,3.2,90", R::RECORD_OK},
        {" 1210000000.25 , -90 , 180 , -1e6 , -1 , 360 ", R::RECORD_OK},
        {"1e8,0,0.000001,0,0,0", R::RECORD_OK},
        {"\"1210000000\",48.1,11.5,,,", R::RECORD_OK},
        {"99999999,48.1,11.5,520,3.2,90", R::RECORD_OUT_OF_RANGE},
        {"1210000000,0,0,520,3.2,90", R::RECORD_OUT_OF_RANGE},
        {"1210000000,48.1,11.5,520,300.1,90", R::RECORD_OUT_OF_RANGE},
        {"1210000000,48.1,11.5,520,3.2,360.5", R::RECORD_OUT_OF_RANGE},
        {"1210000000,48.1,11.5,1e308,3.2,90", R::RECORD_OUT_OF_RANGE},
        {"1210000000,48.1,11.5,520,-1e308,90", R::RECORD_OUT_OF_RANGE},
        {"1210000000,48.1,11.5,inf,3.2,90", R::RECORD_NOT_SIX_NUMBERS},
        {"1210000000,48.1,11.5,520,3.2,nan", R::RECORD_NOT_SIX_NUMBERS},
        // A decimal comma never passes for a shorter number.
        {"1210000000,47,1234,11,5,520,3,2,90", R::RECORD_NOT_SIX_NUMBERS},
        {"1210000000;47,1234;11,5;520;3,2;90", R::RECORD_NOT_SIX_NUMBERS},
        {"1210000000,48.1x,11.5,520,3.2,90", R::RECORD_NOT_SIX_NUMBERS},
        // Elevation, speed and course may be empty; time and position may not.
        {"1210000000,,11.5,520,3.2,90", R::RECORD_NOT_SIX_NUMBERS},
        {"1210000000,48.1, ,520,3.2,90", R::RECORD_NOT_SIX_NUMBERS},
        {"time,lat,lon,ele,speed,course", R::RECORD_NOT_SIX_NUMBERS},
        {"", R::RECORD_NOT_SIX_NUMBERS},
    };
    for (const auto& row : rows) {
        CsvTrackLoader::Record record;
        EXPECT_EQ(CsvTrackLoader::ReadRecord(row.line, record), row.result) << row.line;
    }
    CsvTrackLoader::Record record;
    // All four decimals must survive, so the point is read as a decimal point and the value is not
    // cut at 47.
    ASSERT_EQ(CsvTrackLoader::ReadRecord("1210000000,47.1234,11.5,520,3.2,90", record),
              R::RECORD_OK);
    EXPECT_DOUBLE_EQ(record.latitude, 47.1234);
}

// Runs under a decimal-comma locale too.
TEST(CsvTrackLoader, LoadsPointsAndSkipsInvalidRecords)
{
    const std::string path = TestPaths::MakeTempDir() + "/track.csv";
    // Five records, of which the second has a time below the limit. It is dropped without failing
    // the load, so four points remain and points[1] comes from the third record.
    TestFiles::Write(path, std::string(kHeader) +
                               "1210000000,48.1,11.5,520,2.5,90\r\n"
                               "99999999,48.1,11.5,520,2.5,90\r\n"
                               "1210000001.5,48.2,11.6,521,-1,-1\r\n"
                               "1210000002,48.3,11.7,522,0,180\r\n"
                               "1210000003,48.4,11.8,523,10,270\r\n");
    const LoadedFile loaded = LoadTrackFile(path);
    ASSERT_EQ(loaded.status, TrackLoaderI::LS_OK);
    EXPECT_EQ(loaded.type, TFT_CSV);
    const std::vector<TrackPoint>& points = loaded.track->points;
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[0].time, TimeConv::FromUnixTime(1210000000));
    EXPECT_DOUBLE_EQ(points[0].position.y, 48.1);
    EXPECT_DOUBLE_EQ(points[0].position.x, 11.5);
    EXPECT_DOUBLE_EQ(points[0].position.z, 520);
    // The file holds m/s and the point km/h: 2.5 * 3.6 = 9.
    EXPECT_FLOAT_EQ(points[0].GetGpsSpeed(), 9);
    EXPECT_FLOAT_EQ(points[0].GetGpsAzimuth(), 90);
    EXPECT_EQ(points[1].time, TimeConv::FromUnixTime(1210000001.5));
    // A speed of -1 in the file means that there is none; it must not turn into -3.6 km/h.
    EXPECT_FALSE(points[1].HasGpsSpeed());
    // The first point has both speed and course. The track's mask equals that point's even though
    // the second point has no speed.
    EXPECT_EQ(loaded.track->paramsValidity, points[0].GetParamsValidity());
}

TEST(CsvTrackLoader, DecimalCommasAreAClearError)
{
    const std::string path = TestPaths::MakeTempDir() + "/comma.csv";
    // Each decimal comma adds a field, so these records split into nine instead of six.
    TestFiles::Write(path,
                     std::string(kHeader) + Repeat("1210000000,47,1234,11,5,520,3,2,90\n", 5));
    CsvTrackLoader loader;
    TrackTree tree;
    auto dataSet = boost::make_shared<TrackDataSetImpl>();
    EXPECT_EQ(loader.OpenTrack(TestFiles::Wide(path), tree.GetCreator(), dataSet, nullptr),
              TrackLoaderI::LS_BAD_FORMAT);
    EXPECT_NE(loader.GetErrorDesc().find(L"Line 2 "), std::wstring::npos);
    // A refused file must leave nothing behind in the data set.
    EXPECT_TRUE(dataSet->GetAll().empty());
}

TEST(CsvTrackWriter, LinesFollowTheFieldOrder)
{
    TrackPointEx point = MakePoint(11.5, 48.1, 520.04, Time(2008, 5, 12, 15, 22, 24, 0));
    point.SetGpsSpeed(36.5);
    CsvTrackWriter writer;
    // Without a field order there are no columns, hence an empty line even for a point that has
    // values.
    EXPECT_EQ(writer.GetSampleStr(point), "");
    writer.SetFieldOrder({PFI_VALID, PFI_DATE_TIME, PFI_LATITUDE, PFI_LONGITUDE, PFI_ELEVATION,
                          PFI_GPS_SPEED, PFI_HDOP, PFI_EMPTY, static_cast<PointFieldsId>(99)});
    // The last three columns are empty for different reasons: the point has no HDOP, PFI_EMPTY is
    // blank by design, and 99 is no known field. Each keeps its separator, so the columns after it
    // would not shift.
    EXPECT_EQ(writer.GetSampleStr(point),
              "1,2008-05-12 15:22:24,48.1000000,11.5000000,520.0,36.5,,,");
    writer.SetSeparator(';');
    // A point with a filter reason counts as not valid, which turns the first column from 1 to 0.
    point.SetFilterReason(2);
    EXPECT_EQ(writer.GetSampleStr(point),
              "0;2008-05-12 15:22:24;48.1000000;11.5000000;520.0;36.5;;;");
    writer.SetSeparator(' ');
    writer.SetFieldOrder({PFI_DATE_TIME, PFI_TIME});
    // With a space as the separator, the date and time column contains it and must be quoted; the
    // time alone does not.
    EXPECT_EQ(writer.GetSampleStr(point), "\"2008-05-12 15:22:24\" 15:22:24");
    EXPECT_EQ(writer.GetSampleStr(TrackPointEx()), " ");  // no time: both columns empty
}

// Lengths, speeds and accelerations are stored in metres, km/h and m/s²; a file names the
// user's units in its header, so its values must be in them too.
TEST(CsvTrackWriter, ValuesAreInTheUnitsOfTheMeasuringSystem)
{
    TrackPointEx point = MakePoint(11.5, 48.1, 304.8, Time(2008, 5, 12, 15, 22, 24, 0));
    // The inputs are chosen to come out round in feet and miles: 304.8 m is 1000 ft, 1609.344 m is
    // one mile, and 16.09 km/h is 10.0 mph after rounding. In nautical miles, 1609.344 / 1852
    // gives 0.869. HDOP has no unit, so it is the same in each row.
    point.legLength = 30.48;
    point.distanceFromStart = 1609.344;
    point.speed = 16.09f;
    point.SetGpsSpeed(16.09);
    point.acceleration = 0.3048f;
    point.SetHdop(1.2);
    struct Case
    {
        int system;
        const char* line;
    };
    for (const Case& c : {
             Case{-1, "304.8,30.5,1.609,16.1,16.1,0.30,1.2"},  // never set: metric
             Case{UnitsConv::METRIC, "304.8,30.5,1.609,16.1,16.1,0.30,1.2"},
             Case{UnitsConv::FEET_AND_MILES, "1000.0,100.0,1.000,10.0,10.0,1.00,1.2"},
             Case{UnitsConv::METRES_AND_NAUTICAL_MILES, "304.8,30.5,0.869,8.7,8.7,0.30,1.2"},
             Case{UnitsConv::FEET_AND_NAUTICAL_MILES, "1000.0,100.0,0.869,8.7,8.7,1.00,1.2"},
         }) {
        CsvTrackWriter writer;
        writer.SetFieldOrder({PFI_ELEVATION, PFI_LEG_LENGTH, PFI_DIST_FROM_START, PFI_CALC_SPEED,
                              PFI_GPS_SPEED, PFI_ACCELERATION, PFI_HDOP});
        // -1 skips the call, which tests the default of a fresh writer.
        if (c.system >= 0)
            writer.SetMeasuringSystem(static_cast<UnitsConv::MeasuringSystem>(c.system));
        EXPECT_EQ(writer.GetSampleStr(point), c.line) << c.system;
    }
}

// Runs under a decimal-comma locale too.
TEST(CsvTrackWriter, ExportThenReadBackKeepsTheValues)
{
    // The second point has negative coordinates and elevation, and no speed or heading; with its
    // filter reason it also covers the invalid case.
    std::vector<TrackPointEx> points = {
        MakePoint(11.5812345, 48.1234567, 520.4, Time(2008, 5, 12, 15, 22, 24, 0)),
        MakePoint(-122.4194155, -37.7749295, -3.7, Time(1999, 12, 31, 23, 59, 59, 500)),
    };
    points[0].SetGpsSpeed(36.5);
    points[0].SetGpsAzimuth(271.5);
    points[1].SetFilterReason(3);
    const std::string path = TestPaths::MakeTempDir() + "/export.csv";
    {
        CsvTrackWriter writer;
        writer.SetFieldOrder({PFI_DATE_TIME, PFI_LATITUDE, PFI_LONGITUDE, PFI_ELEVATION,
                              PFI_GPS_SPEED, PFI_GPS_HEADING, PFI_VALID});
        ASSERT_EQ(writer.OpenFile(TestFiles::Wide(path)), CsvTrackWriter::SS_OK);
        // Two of the titles need quoting, one for its comma and one for its quotes.
        ASSERT_EQ(writer.WriteHeader({"time", "lat, deg", "lon \"E\"", "ele", "v", "c", "ok"}),
                  CsvTrackWriter::SS_OK);
        for (const TrackPointEx& point : points)
            ASSERT_EQ(writer.WritePoint(point), CsvTrackWriter::SS_OK);
        ASSERT_EQ(writer.CloseFile(), CsvTrackWriter::SS_OK);
    }
    const std::string text = TestFiles::Read(path);
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find("\r\n", start);
        // A last line without CR LF fails here, so the test also covers how the file ends.
        ASSERT_NE(end, std::string::npos);
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    ASSERT_EQ(lines.size(), 3u);
    std::vector<std::string> fields;
    ASSERT_TRUE(CsvFields::Split(lines[0], ',', fields));
    EXPECT_EQ(fields[1], "lat, deg");
    EXPECT_EQ(fields[2], "lon \"E\"");
    for (size_t i = 0; i < points.size(); ++i) {
        ASSERT_TRUE(CsvFields::Split(lines[i + 1], ',', fields));
        ASSERT_EQ(fields.size(), 7u);
        // The exported time has a space where XML has a T: character 10 is replaced and a Z added,
        // which reads it as UTC.
        const Time time = TimeConv::FromXmlTime(fields[0].replace(10, 1, "T") + "Z");
        EXPECT_NEAR((time - points[i].time).GetInSeconds(), 0, 1e-3) << i;
        double value = 0;
        ASSERT_TRUE(String::ParseDouble(fields[1], value));
        // The tolerances follow the decimals written: seven for coordinates, one for elevation,
        // where rounding may shift the value by up to 0.05.
        EXPECT_NEAR(value, points[i].position.y, 1e-7);
        ASSERT_TRUE(String::ParseDouble(fields[2], value));
        EXPECT_NEAR(value, points[i].position.x, 1e-7);
        ASSERT_TRUE(String::ParseDouble(fields[3], value));
        EXPECT_NEAR(value, points[i].position.z, 0.05);
        EXPECT_EQ(fields[6], points[i].IsValid() ? "1" : "0");
    }
    EXPECT_EQ(lines[1].substr(lines[1].size() - 13), ",36.5,271.5,1");
    // The missing heading leaves an empty field before the 0, not a made-up number.
    EXPECT_EQ(lines[2].substr(lines[2].size() - 3), ",,0");
}

// A failure ends the export: every later call fails too. (That the old file is kept:
// TrackWriters.AFailedSaveKeepsTheOldFile.)
TEST(CsvTrackWriter, AFailureEndsTheExport)
{
    const std::string folder = TestPaths::MakeTempDir();
    const std::string path = folder + "/export.csv";
    CsvTrackWriter writer;
    EXPECT_EQ(writer.OpenFile(L""), CsvTrackWriter::SS_FAILED);
    EXPECT_EQ(writer.OpenFile(TestFiles::Wide(folder + "/missing/x.csv")),
              CsvTrackWriter::SS_FAILED);
    // No file is open after the failed OpenFile, so the point is refused.
    EXPECT_EQ(writer.WritePoint(TrackPointEx()), CsvTrackWriter::SS_FAILED);
    writer.SetFieldOrder({PFI_LATITUDE, PFI_LONGITUDE, PFI_ELEVATION});
    // A new OpenFile starts a fresh export in the same writer, despite the failures before it.
    ASSERT_EQ(writer.OpenFile(TestFiles::Wide(path)), CsvTrackWriter::SS_OK);
    {
        FileSizeLimit limit(4096);
        CsvTrackWriter::SaveStatus status = CsvTrackWriter::SS_OK;
        // Each line is 29 bytes with its CR LF, so 1000 points need about 29000 bytes, well over
        // the limit of 4096. The loop ends at the first refusal.
        for (int i = 0; i < 1000 && status == CsvTrackWriter::SS_OK; ++i)
            status = writer.WritePoint(MakePoint(11.5, 48.1, 520, Time()));
        // Buffered output may hit the limit only when the file is completed, so the failure is
        // accepted from either call.
        if (status == CsvTrackWriter::SS_OK)
            status = writer.CloseFile();
        EXPECT_EQ(status, CsvTrackWriter::SS_FAILED);
    }
    // The limit object is gone by now, so this refusal comes from the earlier failure that the
    // writer remembers.
    EXPECT_EQ(writer.WriteHeader({"more"}), CsvTrackWriter::SS_FAILED);
    EXPECT_EQ(writer.CloseFile(), CsvTrackWriter::SS_FAILED);
    EXPECT_FALSE(writer.GetErrorDesc().empty());
}

TEST(CsvTrackWriter, AnEmptyFieldOrderWritesEmptyLines)
{
    const std::string path = TestPaths::MakeTempDir() + "/empty.csv";
    {
        CsvTrackWriter writer;
        writer.SetSeparator(';');
        ASSERT_EQ(writer.OpenFile(TestFiles::Wide(path)), CsvTrackWriter::SS_OK);
        EXPECT_EQ(writer.WriteHeader({"a", "b"}), CsvTrackWriter::SS_OK);
        EXPECT_EQ(writer.WritePoint(TrackPointEx()), CsvTrackWriter::SS_OK);
    }  // the destructor completes the file
    // The header comes from the titles passed in and needs no field order; the point adds just a
    // line end.
    EXPECT_EQ(TestFiles::Read(path), "a;b\r\n\r\n");
}
