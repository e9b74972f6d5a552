// The Export command over the program's document, with scripted dialogs.
#include "app/document/export/ExportTracks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/document/files/TracksFileUI.h"
#include "app/document/tests/FileCommandsTest.h"
#include "app/document/tests/ScriptedFileUi.h"
#include "app/document/tests/TreeOutline.h"
#include "app/document/treecommands/ReverseTracks.h"
#include "commonui/OptUnits.h"
#include "core/Locale.h"
#include "testsupport/FileSizeLimit.h"
#include "trackio/CsvFields.h"
#include "trackio/PointFieldsId.h"

using namespace TreeOutline;

namespace {

// Runs the Export command the way a user would, with the dialogs answered from a script. A test
// opens files into the program's document, Export selects some of its nodes, sets the answers and
// runs the command, and the result is read back from a temporary folder.
class ExportTracksTest : public FileCommandsTest
{
protected:
    void SetUp() override
    {
        FileCommandsTest::SetUp();
        m_dir = TestPaths::MakeTempDir() + "/";
        m_files = std::make_unique<TracksFileUI>(ui, ui);
        // The measuring system is one setting for the whole process, and it decides the headers
        // and values of a CSV. It is set before and after each test, so that one test's choice
        // does not reach the next.
        SetSystem(UnitsConv::METRIC);
    }
    void TearDown() override
    {
        SetSystem(UnitsConv::METRIC);
        m_files.reset();
        FileCommandsTest::TearDown();
    }

    static void SetSystem(int system)
    {
        OptUnits::GetInstance().GetMeasuringSystemI()->Set(system);
    }

    // Selects the ids and runs the command into the file name as that type.
    void Export(const std::vector<int>& ids, const std::string& name, int type)
    {
        // The first id is also passed as the second argument, so ids must not be empty.
        TracksStateHolderImpl::Instance().SetActiveTracks(ids, ids.front());
        ui.exportPath = String::Utf8ToWide(m_dir + name);
        ui.exportType = type;
        m_files->OnCommand(TracksFileUI::CMD_EXPORT);
    }

    // The file's lines, split at the commas.
    std::vector<std::vector<std::string>> Rows(const std::string& name) const
    {
        const std::string text = TestFiles::Read(m_dir + name);
        std::vector<std::vector<std::string>> rows;
        // A last line without a line break still counts, while a break at the very end gives no
        // empty row: the next start is then the size of the text or beyond it, and the loop stops.
        for (size_t start = 0; start < text.size();) {
            size_t end = text.find("\r\n", start);
            end = end == std::string::npos ? text.size() : end;
            std::vector<std::string> fields;
            EXPECT_TRUE(CsvFields::Split(text.substr(start, end - start), ',', fields));
            rows.push_back(fields);
            start = end + 2;
        }
        return rows;
    }

    bool Exists(const std::string& name) const { return access((m_dir + name).c_str(), F_OK) == 0; }

    std::string m_dir;
    ScriptedFileUi ui;
    // Declared after ui, which it works with, so it is destroyed first.
    std::unique_ptr<TracksFileUI> m_files;
};

// The modified flag of each open file, in the order GetIds lists them, so two calls can be
// compared as long as no file is opened or closed in between.
std::vector<int> Modified()
{
    std::vector<int> files, flags;
    TrackTreeHolder::Instance().GetReader()->GetIds(TrackTreeElemI::FILE, files);
    for (int id : files)
        flags.push_back(TrackTreeHolder::Instance().GetFileAttr(id)->modified);
    return flags;
}

double Number(const std::string& text)
{
    double value = 0;
    EXPECT_TRUE(String::ParseDouble(text, value)) << text;
    return value;
}

// Every point of the segment valid, with or without a time, as after "Restore filtered points".
void RestoreAll(int segment)
{
    const boost::shared_ptr<TrackI> track = TrackTreeHolder::Instance().GetTrack(segment);
    for (int i = 0; i < track->GetPointCount(); ++i) {
        // This is a copy: the change reaches the track only through SetPoint below.
        TrackPoint point = track->GetTrackData().points[static_cast<size_t>(i)];
        point.SetValid();
        track->SetPoint(i, point);
    }
}

// Seconds after the base time of a "YYYY-MM-DD hh:mm:ss" text.
double SecondsOf(const std::string& text)
{
    // The base time is ten o'clock and the date is not looked at, so this fits times of one day
    // only. A clock time of 11:01:30.5 gives 3600 + 60 + 30.5 = 3690.5 s; the seconds are read to
    // the end of the text and may have a fraction.
    const int h = std::stoi(text.substr(11, 2)), m = std::stoi(text.substr(14, 2));
    return (h - 10) * 3600 + m * 60 + Number(text.substr(17));
}

}  // namespace

TEST_F(ExportTracksTest, CsvHeadersAndValuesAreInTheUsersUnits)
{
    const auto file = Open({{L"", {Walk({0, 60, 120, 180}, 11, 48)}}});
    auto& points = TrackTreeHolder::Instance().GetTrack(file.segments[0])->GetTrackData().points;
    for (size_t i = 0; i < points.size(); ++i) {
        points[i].position.z = 100 + 10 * i;
        points[i].SetGpsSpeed(36 + i);
    }
    TrackTreeHolder::Instance().RelinkNode(file.file, true);
    struct Case
    {
        int system;
        const char* header;
        // What one unit of the CSV is worth in the metric units of the document; the checks divide
        // by it.
        double metresPerSmall, metresPerLarge, kmhPerSpeed;
    };
    for (const Case& c : {
             Case{UnitsConv::METRIC,
                  "Date/time,Latitude,Longitude,Elevation (m),Speed (km/h),Heading,Leg length "
                  "(m),From start (km),GPS speed (km/h),GPS heading,HDOP,VDOP,PDOP",
                  1, 1000, 1},
             Case{UnitsConv::FEET_AND_MILES,
                  "Date/time,Latitude,Longitude,Elevation (ft),Speed (mph),Heading,Leg length "
                  "(ft),From start (mi),GPS speed (mph),GPS heading,HDOP,VDOP,PDOP",
                  0.3048, 1609.344, 1.609},
             Case{UnitsConv::METRES_AND_NAUTICAL_MILES,
                  "Date/time,Latitude,Longitude,Elevation (m),Speed (knots),Heading,Leg length "
                  "(m),From start (nmi),GPS speed (knots),GPS heading,HDOP,VDOP,PDOP",
                  1, 1852, 1.852},
         }) {
        SCOPED_TRACE(c.system);
        SetSystem(c.system);
        Export({file.file}, "units.csv", TFT_CSV);
        const auto rows = Rows("units.csv");
        ASSERT_EQ(rows.size(), 5u);
        std::string header;
        for (const std::string& text : rows[0])
            header += (header.empty() ? "" : ",") + text;
        EXPECT_EQ(header, c.header);
        for (int i = 0; i < 4; ++i) {
            // The expected values are read from the document in metric units, so the checks
            // concern the conversion and the rounding, not how speed and distance are calculated.
            TrackPointEx point;
            ASSERT_TRUE(
                TrackTreeHolder::Instance().GetTrack(file.segments[0])->GetPointEx(i, point));
            const std::vector<std::string>& row = rows[i + 1];
            ASSERT_EQ(row.size(), 13u);
            // Rounding to one decimal is off by at most 0.05, and the rest leaves room for the
            // arithmetic: 100 m is 328.084 ft, so 328.1 passes and 328 does not. Distances from
            // the start are held to three decimals.
            EXPECT_NEAR(Number(row[3]), point.position.z / c.metresPerSmall, 0.051);
            EXPECT_NEAR(Number(row[4]), point.speed / c.kmhPerSpeed, 0.051);
            EXPECT_NEAR(Number(row[6]), point.legLength / c.metresPerSmall, 0.051);
            EXPECT_NEAR(Number(row[7]), point.distanceFromStart / c.metresPerLarge, 0.0005);
            EXPECT_NEAR(Number(row[8]), point.GetGpsSpeed() / c.kmhPerSpeed, 0.051);
        }
        // Both sides of the comparisons above could agree on 0; this rules it out for the
        // distance.
        EXPECT_GT(Number(rows[4][7]), 0);
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ExportTracksTest, FilteredPointsAreLeftOutUnderOneHeader)
{
    Seg seg = Walk({0, 60, 120, 180});
    seg.points[1].valid = false;
    const auto file = Open({{L"", {seg}}});
    Export({file.segments[0]}, "filtered.csv", TFT_CSV);
    const auto rows = Rows("filtered.csv");
    // The header and three of the four points. Each row after the first is read as a time below,
    // so a second header among them would fail.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0][0], "Date/time");
    std::vector<double> seconds;
    for (size_t i = 1; i < rows.size(); ++i)
        seconds.push_back(SecondsOf(rows[i][0]));
    EXPECT_EQ(seconds, (std::vector<double>{0, 120, 180}));
}

// Segment ids follow creation, not the file's order: a split puts the new, higher id before
// later segments, and a reverse turns the whole order round.
TEST_F(ExportTracksTest, SegmentsGoOutInTheOrderTheFileShows)
{
    // Times rise through the whole file: 0 to 180 s, 600 to 660 s, then from 3600 s on. Nine
    // points and the header make the ten rows expected below.
    const std::vector<Folder> folders = {{L"", {Walk({0, 60, 120, 180}), Walk({600, 660})}},
                                         {L"", {Walk({3600, 3660, 3720})}}};
    for (const char* edit : {"split", "reverse"}) {
        SCOPED_TRACE(edit);
        DocumentFixtures::CloseAll();
        const auto file = Open(folders);
        TrackTreeHolder& holder = TrackTreeHolder::Instance();
        if (std::string(edit) == "split") {
            // The test rests on this condition: the new segment has a higher id than the last one
            // of the file. Sorted by id, its points would come after those of the second folder
            // and the times would fall back.
            ASSERT_GT(holder.SplitSegment(file.segments[0], 1), file.segments.back());
        } else {
            TracksStateHolderImpl::Instance().SetActiveTracks({file.file}, file.file);
            ReverseSelectedTracks(holder, TracksStateHolderImpl::Instance(), work);
        }
        Export({file.file}, "order.csv", TFT_CSV);
        const auto rows = Rows("order.csv");
        ASSERT_EQ(rows.size(), 10u);
        // Row 0 is the header and row 1 has no point before it, so the comparison starts at 2.
        // Equal times would fail too.
        for (size_t i = 2; i < rows.size(); ++i)
            EXPECT_LT(SecondsOf(rows[i - 1][0]), SecondsOf(rows[i][0])) << i;
    }
}

TEST_F(ExportTracksTest, NmeaHoldsTheChosenSentencesOfEverySelectedSegment)
{
    const auto file =
        Open({{L"", {Walk({0, 60}), Walk({600, 660, 720})}}, {L"", {Walk({3600, 3660})}}});
    struct Case
    {
        int messages;
        std::vector<int> counts;  // of "$GPRMC", "$GPGGA", "$GPGLL", "$GPGSA", "$GPZDA"
    };
    const char* const names[] = {"$GPRMC", "$GPGGA", "$GPGLL", "$GPGSA", "$GPZDA"};
    // Three points of the chosen segment and two of the second folder make five, and each gives
    // one sentence of each chosen kind. The first segment is not selected; its two points would
    // raise the counts to seven.
    for (const Case& c :
         {Case{NmeaTrackWriter::MSG_RMC | NmeaTrackWriter::MSG_GGA, {5, 5, 0, 0, 0}},
          Case{NmeaTrackWriter::MSG_GLL | NmeaTrackWriter::MSG_ZDA, {0, 0, 5, 0, 5}},
          Case{NmeaTrackWriter::MSG_GSA, {0, 0, 0, 5, 0}}}) {
        SCOPED_TRACE(c.messages);
        ui.nmeaMessages = c.messages;
        // The second segment of the first folder and the whole second folder.
        Export({file.segments[1], file.folders[1]}, "out.nmea", TFT_NMEA);
        const std::string text = TestFiles::Read(m_dir + "out.nmea");
        for (size_t k = 0; k < 5; ++k) {
            int count = 0;
            for (size_t at = text.find(names[k]); at != std::string::npos;
                 at = text.find(names[k], at + 1))
                ++count;
            EXPECT_EQ(count, c.counts[k]) << names[k];
        }
        if (c.messages & NmeaTrackWriter::MSG_RMC) {
            // The log opens with the point at 600 s, ten past ten, which also shows that RMC comes
            // before GGA. The last point, at 3660 s, is 11:01:00.
            EXPECT_EQ(text.find("$GPRMC,101000"), 0u);
            EXPECT_NE(text.find("$GPRMC,110100"), std::string::npos);
        }
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ExportTracksTest, RefusalsAndCancelsWriteNothing)
{
    const auto a = Open({{L"", {Walk({0, 60})}}}, L"A");
    const auto b = Open({{L"", {Walk({600, 660})}}}, L"B");
    TrackTreeHolder::Instance().GetFileAttr(a.file)->path = String::Utf8ToWide(m_dir + "a.gpx");
    // With this file marked as changed, the comparison at the end shows that an export does not
    // count as saving it.
    TrackTreeHolder::Instance().GetFileAttr(b.file)->modified = TrackFileAttr::CHANGED;
    const std::vector<int> flags = Modified();

    // Parts of two files are refused before the dialog opens, which is why no proposal is
    // recorded.
    Export({a.segments[0], b.folders[0]}, "two.csv", TFT_CSV);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0],
              L"Please select a single file or its parts.\nTo export several "
              L"tracks together use Track | Merge first.");
    EXPECT_TRUE(ui.exportProposed.empty());
    EXPECT_FALSE(Exists("two.csv"));

    ui.messages.clear();
    Export({a.segments[0]}, "cancelled.csv", -1);
    EXPECT_EQ(ui.exportProposed, std::vector<std::wstring>{String::Utf8ToWide(m_dir + "a.gpx")});
    // Here the path is given and the second question, the choice of sentences, is cancelled. No
    // file may have been created between the two.
    ui.nmeaMessages = -1;
    Export({a.segments[0]}, "cancelled.nmea", TFT_NMEA);
    EXPECT_FALSE(Exists("cancelled.csv"));
    EXPECT_FALSE(Exists("cancelled.nmea"));

    ui.nmeaMessages = NmeaTrackWriter::MSG_RMC;
    Export({a.file}, "a.nmea", TFT_NMEA);
    Export({b.segments[0]}, "b.csv", TFT_CSV);
    EXPECT_TRUE(Exists("a.nmea"));
    EXPECT_TRUE(Exists("b.csv"));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(Modified(), flags);
}

TEST_F(ExportTracksTest, AFileThatCannotBeWrittenIsReportedAndTheOldOneKept)
{
    Seg seg;
    // Two thousand points need far more than the 4096 bytes allowed below, so the write runs into
    // the limit partway.
    for (int i = 0; i < 2000; ++i)
        seg.points.push_back(P{i * 1.0, 11 + i * 1e-5, 48});
    const auto file = Open({{L"", {seg}}});
    mkdir((m_dir + "locked").c_str(), 0555);
    TestFiles::Write(m_dir + "locked/old.csv", "old");
    TestFiles::Write(m_dir + "old.csv", "old");
    TestFiles::Write(m_dir + "old.nmea", "old");
    struct Case
    {
        const char* what;
        const char* name;
        int type;
        bool diskFull;
    };
    for (const Case& c : {Case{"read-only folder", "locked/old.csv", TFT_CSV, false},
                          Case{"missing folder", "none/new.nmea", TFT_NMEA, false},
                          Case{"disk full, CSV", "old.csv", TFT_CSV, true},
                          Case{"disk full, NMEA", "old.nmea", TFT_NMEA, true}}) {
        if (std::string(c.what) == "read-only folder" && geteuid() == 0)
            continue;  // root writes anywhere
        SCOPED_TRACE(c.what);
        ui.messages.clear();
        {
            // The limit ends with this block, before the test reads the files back.
            std::unique_ptr<FileSizeLimit> limit(c.diskFull ? new FileSizeLimit(4096) : nullptr);
            Export({file.file}, c.name, c.type);
        }
        ASSERT_EQ(ui.messages.size(), 1u);
        // Searching backwards from position 0 asks whether the message starts with this text; what
        // follows the bracket is not compared.
        EXPECT_EQ(ui.messages[0].rfind(L"The file could not be exported.\n(", 0), 0u)
            << ui.messages[0];
        if (Exists(c.name)) {
            EXPECT_EQ(TestFiles::Read(m_dir + c.name), "old");
        }
    }
    EXPECT_FALSE(Exists("none"));
}

TEST_F(ExportTracksTest, ColumnHeadersNameTheUnitOfTheirField)
{
    struct Case
    {
        int system;
        int field;
        const wchar_t* header;
    };
    // A system pairs a short unit with a long one, so feet with nautical miles gives ft for an
    // elevation and nmi for a distance. Status and temperature have the bare name, and the indices
    // PFI_COUNT and -1 an empty text.
    for (const Case& c :
         {Case{UnitsConv::METRIC, PFI_ACCELERATION, L"Acceleration (m/s^2)"},
          Case{UnitsConv::FEET_AND_MILES, PFI_ACCELERATION_NORM, L"Radial accel. (ft/s^2)"},
          Case{UnitsConv::FEET_AND_NAUTICAL_MILES, PFI_ELEVATION, L"Elevation (ft)"},
          Case{UnitsConv::FEET_AND_NAUTICAL_MILES, PFI_DIST_FROM_START, L"From start (nmi)"},
          Case{UnitsConv::METRIC, PFI_VALID, L"Status"},
          Case{UnitsConv::METRIC, PFI_TEMPERATURE, L"Temperature"},
          Case{UnitsConv::METRIC, PFI_COUNT, L""}, Case{UnitsConv::METRIC, -1, L""}}) {
        SetSystem(c.system);
        EXPECT_EQ(GetColumnHeader(c.field), c.header) << c.field;
    }
}

// NMEA has no fix without a time: points without one are left out, never written at midnight
// of no day, and the message counts them (in the locale's integers) and the points that still
// share a time with the one before, which readers merge. An export that keeps every point says
// nothing.
TEST_F(ExportTracksTest, NmeaSaysWhatItLeftOutOrCannotKeepApart)
{
    // The points share one time: the first has none before it, so 1202 of the 1203 are counted. A
    // number above a thousand makes the message use its group separator.
    const std::vector<double> thrice(1203, 0.0);
    struct Case
    {
        const char* what;
        std::vector<double> seconds;
        size_t fixes;
        std::vector<std::wstring> messages;
    };
    // In the mixed case three points at 0 and two at 1 give 2 + 1 = 3 shared times, since the
    // first of each run does not count. Leaving out the two untimed points turns 7 into 5 fixes,
    // and both sentences arrive as one message. A quarter of a second is enough to keep two points
    // apart.
    for (const Case& c : {
             Case{"every point", {0, 0.25, 0.5, 1}, 4, {}},
             Case{"one without time",
                  {0, NO_TIME, 1},
                  2,
                  {L"1 point without a time was left out: NMEA has no fix without a time."}},
             Case{"shared and untimed",
                  {0, 0, 0, NO_TIME, NO_TIME, 1, 1},
                  5,
                  {L"2 points without a time were left out: NMEA has no fix without a time.\n"
                   L"3 points share a time with the point before: NMEA readers merge them; save "
                   L"GPX to keep them."}},
             Case{"one shared",
                  {0, 1, 1},
                  3,
                  {L"1 point shares a time with the point before: NMEA readers merge the two; "
                   L"save GPX to keep both."}},
             Case{"many shared",
                  thrice,
                  thrice.size(),
                  {L"1,202 points share a time with the point before: NMEA readers merge them; "
                   L"save GPX to keep them."}},
         }) {
        SCOPED_TRACE(c.what);
        DocumentFixtures::CloseAll();
        // English grouping is set around the export, so that the number reads "1,202" whatever the
        // machine's own locale, and the locale is put back before the checks.
        Locale::Initialize("en_US");
        const auto file = Open({{L"", {Walk(c.seconds)}}});
        // Makes each point valid, so that an untimed one is left out for its missing time and not
        // for being filtered.
        RestoreAll(file.segments[0]);
        ui.messages.clear();
        Export({file.file}, "out.nmea", TFT_NMEA);
        Locale::Initialize();
        EXPECT_EQ(ui.messages, c.messages);
        const std::string text = TestFiles::Read(m_dir + "out.nmea");
        size_t fixes = 0;
        for (size_t at = text.find("$GPRMC"); at != std::string::npos;
             at = text.find("$GPRMC", at + 1))
            ++fixes;
        EXPECT_EQ(fixes, c.fixes);
        // The points with a time start at ten o'clock, so a time field of midnight could only come
        // from a point without one.
        EXPECT_EQ(text.find(",000000"), std::string::npos);
    }
}

// An export that would write no point is refused before any file is touched.
TEST_F(ExportTracksTest, AnExportWithoutAPointToWriteIsRefused)
{
    TestFiles::Write(m_dir + "old.csv", "old");
    TestFiles::Write(m_dir + "old.nmea", "old");
    struct Case
    {
        const char* what;
        Seg seg;
        const char* name;
        int type;
        const wchar_t* message;
        // Whether a missing time matters depends on the file type, which is known only after the
        // dialog, so that refusal comes late. Without a valid point no type would help, and the
        // dialog is not opened.
        bool pathAsked;  // with the points restored first, as "Restore filtered points" does
    };
    for (const Case& c : {
             Case{"CSV of filtered points", Marked({false, false}), "old.csv", TFT_CSV,
                  L"There are no valid points to export.", false},
             Case{"NMEA of filtered points", Marked({false}), "old.nmea", TFT_NMEA,
                  L"There are no valid points to export.", false},
             Case{"NMEA without times", Walk({NO_TIME, NO_TIME}), "old.nmea", TFT_NMEA,
                  L"There are no valid points with a time to export: NMEA has no fix without a "
                  L"time.",
                  true},
         }) {
        SCOPED_TRACE(c.what);
        DocumentFixtures::CloseAll();
        const auto file = Open({{L"", {c.seg}}});
        if (c.pathAsked)
            RestoreAll(file.segments[0]);
        ui.messages.clear();
        ui.exportProposed.clear();
        Export({file.file}, c.name, c.type);
        EXPECT_EQ(ui.messages, std::vector<std::wstring>{c.message});
        EXPECT_EQ(ui.exportProposed.size(), c.pathAsked ? 1u : 0u);
        EXPECT_EQ(TestFiles::Read(m_dir + c.name), "old");
    }
    // The whole folder is listed, so a temporary file left behind would fail as well.
    EXPECT_EQ(TestFiles::ListFolder(m_dir), "old.csv;old.nmea;");
}

// A point without elevation gives an empty cell and an empty GGA altitude, never 0; a time at
// the calendar's very end stays in its last second, as the GPX writer keeps it: the CSV in its
// last hundredth, the NMEA log of whole seconds in its last second.
TEST_F(ExportTracksTest, MissingElevationsAndTheCalendarsEnd)
{
    const auto file = Open({{L"", {Walk({0, 60, 120})}}});
    auto& points = TrackTreeHolder::Instance().GetTrack(file.segments[0])->GetTrackData().points;
    points[0].SetElevation(512.3);
    points[1].ClearElevation();
    // Rounded to the nearest second or hundredth, this would become the year 10000.
    points[2].time = Time(9999, 12, 31, 23, 59, 59, 0) + TimeSpan::FromSeconds(0.9999);
    TrackTreeHolder::Instance().RelinkNode(file.file, true);

    Export({file.file}, "edges.csv", TFT_CSV);
    const auto rows = Rows("edges.csv");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1][3], "512.3");
    EXPECT_EQ(rows[2][3], "");
    EXPECT_EQ(rows[3][0], "9999-12-31 23:59:59.99");

    ui.nmeaMessages = NmeaTrackWriter::MSG_GGA;
    Export({file.file}, "edges.nmea", TFT_NMEA);
    const std::string text = TestFiles::Read(m_dir + "edges.nmea");
    // After the fix quality of 1 come the empty satellite count and HDOP, then the altitude in
    // whole metres: 512.3 is written as 512.
    EXPECT_NE(text.find(",1,,,512,M,"), std::string::npos) << text;
    EXPECT_NE(text.find(",1,,,,M,"), std::string::npos) << text;
    EXPECT_NE(text.find("$GPGGA,235959,"), std::string::npos) << text;
    EXPECT_TRUE(ui.messages.empty());
}
