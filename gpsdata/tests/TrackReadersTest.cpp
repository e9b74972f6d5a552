/*
 * Checks the GPX, KML, NMEA and OziExplorer readers on small texts, on test files and on recorded
 * samples. The helpers ReadFile and ReadText send a read through ReadUnderContract, so each test
 * also checks the contract besides its own expectations. AllReaders gives the table for the tests
 * that run over the readers, with the NMEA reader listed twice because the format passed to it
 * selects the sentences it reads. The tests after those take one reader at a time and fix which
 * input becomes a track, a segment, a valid point, an invalid point or nothing.
 */
#include <sys/stat.h>

#include <memory>

#include <gtest/gtest.h>

#include "PimTestFiles.h"
#include "TrackReadContract.h"
#include "core/String.h"
#include "gps/tests/NmeaTestLines.h"
#include "gpsdata/GpxTrackReader.h"
#include "gpsdata/KmlTrackReader.h"
#include "gpsdata/NmeaTrackReader.h"
#include "gpsdata/OziTrackReader.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestPaths.h"

namespace {

// A breach is reported without ending the test, and the read is returned as it is, so the caller's
// own checks still run.
ContractedRead ReadFile(TrackReader& reader, const TrackFormat& format, const std::string& path)
{
    ContractedRead read = ReadUnderContract(reader, format, String::Utf8ToWide(path));
    EXPECT_EQ(read.breach, "") << path;
    return read;
}

// Each call writes to a new folder, so texts read one after another never share a file.
ContractedRead ReadText(TrackReader& reader, const TrackFormat& format, const std::string& content)
{
    const std::string path = TestPaths::MakeTempDir() + "/input";
    TestFiles::Write(path, content);
    return ReadFile(reader, format, path);
}

struct ReaderRow
{
    const char* name;
    std::function<std::unique_ptr<TrackReader>()> make;
    TrackFormat format;
    TrackConvTask::Status empty;  // what an empty file gives
};

// ACallbackThatAnswersFalseCancels keeps its inputs in arrays that follow the order of these rows,
// so a row added or moved here has to be matched there.
std::vector<ReaderRow> AllReaders()
{
    return {
        {"gpx", [] { return std::make_unique<GpxTrackReader>(); }, TrackFormats::GpxXml(),
         TrackConvTask::NO_FORMAT},
        {"kml", [] { return std::make_unique<KmlTrackReader>(); }, TrackFormats::GoogleEarth(),
         TrackConvTask::NO_FORMAT},
        {"pmgntrk", [] { return std::make_unique<NmeaTrackReader>(); }, TrackFormats::MagellanSd(),
         TrackConvTask::CANNOT_OPEN},
        {"gprmc", [] { return std::make_unique<NmeaTrackReader>(); }, TrackFormats::Nmea(),
         TrackConvTask::CANNOT_OPEN},
        {"ozi", [] { return std::make_unique<OziTrackReader>(); }, TrackFormats::OziExplorer(),
         TrackConvTask::CANNOT_OPEN},
    };
}

TEST(TrackReaders, WrongFormatsAndFilesThatAreNoFiles)
{
    const std::string folder = TestPaths::MakeTempDir();
    const std::string fifo = folder + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    TestFiles::Write(folder + "/empty", "");
    for (const ReaderRow& row : AllReaders()) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<TrackReader> reader = row.make();
        std::vector<Pim::Track> tracks;
        // Calls the reader directly, because ReadUnderContract treats WRONG_FORMAT as a breach.
        // The format is refused before the content matters, as the file is empty.
        EXPECT_EQ(
            reader->Read(String::Utf8ToWide(folder + "/empty"), TrackFormat(L"Other", L""), tracks),
            TrackConvTask::WRONG_FORMAT);
        // A folder or a pipe is refused at once, never waited on.
        for (const std::string& path : {folder, fifo, folder + "/missing"})
            EXPECT_EQ(ReadFile(*reader, row.format, path).status, TrackConvTask::CANNOT_OPEN);
        // The two XML readers can open an empty file but find no document in it, while the line
        // readers count it as a file they cannot open.
        EXPECT_EQ(ReadFile(*reader, row.format, folder + "/empty").status, row.empty);
    }
}

TEST(TrackReaders, IdentifyLooksAtExactlyTheBytesGiven)
{
    GpxTrackReader gpx;
    NmeaTrackReader nmea;
    OziTrackReader ozi;
    KmlTrackReader kml;
    // Twelve bytes with a zero in front: the length has to be given, and a reader that stopped at
    // the zero would find nothing.
    const std::string head("\0<gpx $GPRMC", 12);
    EXPECT_EQ(gpx.Identify(head.data(), 12), TrackFormats::GpxXml());
    // The first four bytes end at "<gp", so the tag is incomplete although the rest of it follows
    // in memory.
    EXPECT_TRUE(gpx.Identify(head.data(), 4).IsAuto());
    // A null pointer and a negative length give the automatic format instead of being read.
    EXPECT_TRUE(gpx.Identify(nullptr, 10).IsAuto());
    EXPECT_TRUE(gpx.Identify(head.data(), -1).IsAuto());
    EXPECT_EQ(nmea.Identify(head.data(), 12).GetName(), L"SD Cicerino");
    // The Magellan sentence wins even though the RMC one comes first.
    EXPECT_EQ(nmea.Identify("$GPRMC $PMGNTRK", 15).GetName(), L"Magellan SD");
    EXPECT_TRUE(kml.Identify(head.data(), 12).IsAuto());
    // The beginning of the header line is not enough for the OziExplorer format.
    EXPECT_TRUE(ozi.Identify("OziExplorer Track", 17).IsAuto());
}

TEST(TrackReaders, ACallbackThatAnswersFalseCancels)
{
    std::string log;
    // A hundred equal lines are one percent each, so a report falls due long before the end of the
    // file.
    for (int i = 0; i < 100; ++i)
        log +=
            NmeaTestLines::WithChecksum("PMGNTRK,4914.9670,N,00651.2080,E,199,M,152224,A,,120508");
    // The first line and five fillers make up the six header lines that precede the data.
    std::string plt = "OziExplorer Track Point File Version 2.1\r\n1\r\n2\r\n3\r\n4\r\n5\r\n";
    for (int i = 0; i < 100; ++i)
        plt += "  52.3634100,   4.8933510,0, 100.0,38932.6534722, 03-Aug-06, 3:40:60 PM\r\n";
    // One entry for each row of AllReaders, in its order. An empty path means that the text at the
    // same index is written to a temporary file. The fourth row reads a log without RMC sentences,
    // which shows that the cancel comes before the verdict that nothing was found.
    const std::string inputs[] = {DATA + "three-tracks.gpx", DATA + "two-documents.kml", "", "",
                                  ""};
    const std::string texts[] = {"", "", log, log, plt};
    const std::vector<ReaderRow> rows = AllReaders();
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        std::unique_ptr<TrackReader> reader = rows[i].make();
        int reports = 0;
        reader->SetProgressCallback([&reports](const std::wstring&, double) {
            ++reports;
            return false;
        });
        const std::string path = inputs[i].empty() ? TestPaths::MakeTempDir() + "/in" : inputs[i];
        if (inputs[i].empty())
            TestFiles::Write(path, texts[i]);
        EXPECT_EQ(ReadFile(*reader, rows[i].format, path).status, TrackConvTask::CANCELLED);
        // After the first false the reader must not report again.
        EXPECT_EQ(reports, 1);
    }
}

// With 6000 bytes two percent are 120 bytes, about two of the lines, so a reader that reported
// after each line would come too often.
TEST(TrackReaders, LineLogsReportEverySecondPercentAtMostAndNever100)
{
    std::string log;
    const std::string line =
        NmeaTestLines::WithChecksum("PMGNTRK,4914.9670,N,00651.2080,E,199,M,152224,A,,120508");
    while (log.size() + line.size() <= 6000)
        log += line;
    // Fills up to exactly 6000 bytes with empty lines, which give no points.
    log.resize(6000, '\n');
    NmeaTrackReader reader;
    std::vector<double> percents;
    reader.SetProgressCallback([&percents](const std::wstring&, double percent) {
        percents.push_back(percent);
        return true;
    });
    EXPECT_EQ(ReadText(reader, TrackFormats::MagellanSd(), log).status, TrackConvTask::DONE);
    // Without a single report the loop below would pass without having checked anything.
    ASSERT_FALSE(percents.empty());
    double last = 0;
    for (double percent : percents) {
        // As last starts at 0, the first report must be at 2 percent or later as well.
        EXPECT_GE(percent, last + 2);
        EXPECT_LT(percent, 100);
        last = percent;
    }
}

TEST(GpxTrackReader, TwoTracksOfThreeSegmentsOfTenPoints)
{
    std::string gpx = "<gpx version=\"1.1\"><metadata><name>Doc</name></metadata>";
    for (int t = 0; t < 2; ++t) {
        gpx += "<trk><name>T" + std::to_string(t) + "</name><number>7</number>";
        for (int s = 0; s < 3; ++s) {
            gpx += "<trkseg>";
            // The offsets of 10 keep the numbers at two digits: the latitudes run from 48.10 to
            // 48.39 and the seconds from 10 to 19.
            for (int p = 0; p < 10; ++p)
                gpx +=
                    "<trkpt lat=\"48." + std::to_string(s * 10 + p + 10) +
                    "\" lon=\"11.5\"><ele>5</ele><time>2008-05-12T09:30:" + std::to_string(10 + p) +
                    "Z</time></trkpt>";
            gpx += "</trkseg>";
        }
        gpx += "</trk>";
    }
    gpx += "</gpx>";
    GpxTrackReader reader;
    const ContractedRead read = ReadText(reader, TrackFormats::GpxXml(), gpx);
    ASSERT_EQ(read.status, TrackConvTask::DONE);
    ASSERT_EQ(read.tracks.size(), 2u);
    for (int t = 0; t < 2; ++t) {
        const Pim::Track& track = read.tracks[t];
        EXPECT_EQ(track.GetPoints().size(), 30u);
        // The start of the first segment, 0, is left out, so three segments of ten points give 10
        // and 20.
        EXPECT_EQ(track.GetSegmentStarts(), (std::vector<int32_t>{10, 20}));
        EXPECT_EQ(track.GetIndexInFile(), t);
        EXPECT_EQ(track.GetTrackAttributes().name, L"T" + std::to_wstring(t));
        // The name belongs to the document, and each of its tracks gets it.
        EXPECT_EQ(track.GetMetadata().name, L"Doc");
        EXPECT_TRUE(track.IsSaved());
    }
    // Tracks of one file get consecutive ids in the order in which they stand there.
    EXPECT_EQ(read.tracks[1].GetGuid(), read.tracks[0].GetGuid() + 1);
    EXPECT_EQ(read.tracks[0].GetPoints()[0].time, Time(2008, 5, 12, 9, 30, 10, 0));
}

// Two kinds of bad position are kept apart: a point at 0, 0 or one the file marks as not valid
// stays in the track as an invalid point, while a point that cannot lie on the earth is left out.
TEST(GpxTrackReader, ValidityAndPositionsOfPoints)
{
    GpxTrackReader reader;
    const ContractedRead read = ReadFile(reader, TrackFormats::GpxXml(), DATA + "three-tracks.gpx");
    ASSERT_EQ(read.status, TrackConvTask::DONE);
    ASSERT_EQ(read.tracks.size(), 3u);
    const GpsPoints& second = read.tracks[1].GetPoints();
    ASSERT_EQ(second.size(), 3u);
    EXPECT_FALSE(second[0].IsValid()) << "0, 0 is no fix, whatever the file says";
    EXPECT_FALSE(second[1].IsValid()) << "extensions/valid 0";
    EXPECT_TRUE(second[2].IsValid());
    EXPECT_EQ(read.tracks[2].GetPoints().size(), 1u) << "latitude 91 is no place";
    EXPECT_EQ(read.tracks[0].GetTrackAttributes().type, L"ride");
    EXPECT_EQ(read.tracks[0].GetMetadata().keywords, L"test");
    EXPECT_EQ(read.tracks[0].GetFilePath(), String::Utf8ToWide(DATA + "three-tracks.gpx"));
}

TEST(GpxTrackReader, EverySampleLoadsWithPointsButTheOneWithoutTracks)
{
    const char* samples[] = {"garmin-vivosmart-hr.gpx", "gpx_garmin_extensions.gpx",
                             "mtk_logger.gpx", "nmea.gpx", "wahoo-element-bolt.gpx"};
    // One reader takes the samples in turn, so whatever it keeps from one file must not show up in
    // the next.
    GpxTrackReader reader;
    for (const char* sample : samples) {
        const ContractedRead read =
            ReadFile(reader, TrackFormats::GpxXml(), TestPaths::Sample(sample));
        EXPECT_EQ(read.status, TrackConvTask::DONE) << sample;
        EXPECT_GT(read.points, 0u) << sample;
    }
    // A proper GPX document without tracks is not a format error, hence a status of its own.
    EXPECT_EQ(ReadFile(reader, TrackFormats::GpxXml(), TestPaths::Sample("metadata.gpx")).status,
              TrackConvTask::NOTHING_FOUND);
}

TEST(GpxTrackReader, DocumentsThatAreNoGpxAndFilesAbove100Megabytes)
{
    const std::string folder = TestPaths::MakeTempDir();
    GpxTrackReader gpx;
    KmlTrackReader kml;
    // Unclosed tags and a foreign root element end alike: the file is not a document of the format
    // asked for.
    EXPECT_EQ(ReadText(gpx, TrackFormats::GpxXml(), "<gpx><trk>").status, TrackConvTask::NO_FORMAT);
    EXPECT_EQ(ReadText(gpx, TrackFormats::GpxXml(), "<kml/>").status, TrackConvTask::NO_FORMAT);
    EXPECT_EQ(ReadText(kml, TrackFormats::GoogleEarth(), "<gpx/>").status,
              TrackConvTask::NO_FORMAT);
    const std::string big = folder + "/big";
    // The content starts with the tags of both formats, so one file serves both readers, and its
    // size alone has to make them refuse it.
    TestFiles::WriteSparse(big, "<gpx><kml>", GpxTrackReader::MAX_FILE_SIZE + 1);
    EXPECT_EQ(ReadFile(gpx, TrackFormats::GpxXml(), big).status, TrackConvTask::FILE_TOO_LARGE);
    EXPECT_EQ(ReadFile(kml, TrackFormats::GoogleEarth(), big).status,
              TrackConvTask::FILE_TOO_LARGE);
    std::remove(big.c_str());
}

// Each Document becomes a track and each Placemark a point. A Placemark without a position stays
// as an invalid point, while one with an impossible longitude is dropped.
TEST(KmlTrackReader, DocumentsArePlacemarksArePoints)
{
    KmlTrackReader reader;
    const ContractedRead read =
        ReadFile(reader, TrackFormats::GoogleEarth(), DATA + "two-documents.kml");
    ASSERT_EQ(read.status, TrackConvTask::DONE);
    ASSERT_EQ(read.tracks.size(), 2u);
    EXPECT_EQ(read.tracks[0].GetMetadata().name, L"Morning & ride");
    EXPECT_EQ(read.tracks[1].GetIndexInFile(), 1);
    const GpsPoints& points = read.tracks[0].GetPoints();
    ASSERT_EQ(points.size(), 3u) << "longitude 500 is no place";
    EXPECT_EQ(points[0].longitude, 11.5);
    EXPECT_EQ(points[0].latitude, 48.1);
    EXPECT_EQ(points[0].altitude, 520.5) << "white space around the coordinates is skipped";
    EXPECT_EQ(points[0].time, Time(2008, 5, 12, 9, 30, 5, 0));
    EXPECT_TRUE(points[0].IsValid());
    EXPECT_EQ(points[1].altitude, 0) << "no altitude";
    // The altitude 0 alone cannot tell a missing value from sea level; the flag does.
    EXPECT_FALSE(points[1].hasAltitude);
    EXPECT_TRUE(points[0].hasAltitude);
    EXPECT_TRUE(points[1].IsValid());
    EXPECT_FALSE(points[2].IsValid()) << "no position";
    EXPECT_TRUE(points[2].time.IsNull());
    EXPECT_EQ(ReadFile(reader, TrackFormats::GoogleEarth(), DATA + "no-document.kml").status,
              TrackConvTask::NOTHING_FOUND);
}

// The numbers are taken from the left, and the first one that cannot be read ends the parsing:
// "11.5,x,3" keeps the longitude, and the 3 is not used as an altitude. A position needs both of
// its numbers, whereas a bad altitude costs just the altitude.
TEST(KmlTrackReader, CoordinateTexts)
{
    const struct
    {
        const char* text;
        double longitude, latitude, altitude;
        bool valid;
        // The default lets the rows without an altitude leave the flag out.
        bool hasAltitude = false;
    } rows[] = {
        {"11.5,48.1,520", 11.5, 48.1, 520, true, true},
        {"  11.5 , 48.1 ,520  ", 11.5, 48.1, 520, true, true},
        {"11.5 48.1 520", 11.5, 48.1, 520, true, true},
        {"11.5,48.1,0", 11.5, 48.1, 0, true, true},
        {"11.5,48.1", 11.5, 48.1, 0, true},
        {"11.5", 11.5, 0, 0, false},
        {"11.5,x,3", 11.5, 0, 0, false},
        {"1e999,48.1,3", 0, 0, 0, false},
        {"nan,48.1,3", 0, 0, 0, false},
        {"11.5,48.1,1e999", 11.5, 48.1, 0, true},
        {"11.5,48.1,-1e308", 11.5, 48.1, 0, true},  // no receiver reports it
        {"", 0, 0, 0, false},
    };
    KmlTrackReader reader;
    for (const auto& row : rows) {
        const ContractedRead read =
            ReadText(reader, TrackFormats::GoogleEarth(),
                     std::string("<kml><Document><Placemark><Point><coordinates>") + row.text +
                         "</coordinates></Point></Placemark></Document></kml>");
        // Even an unreadable text gives one point, and stopping here keeps the index below from
        // reaching into an empty list.
        ASSERT_EQ(read.points, 1u) << row.text;
        const GpsPoint& point = read.tracks[0].GetPoints()[0];
        EXPECT_EQ(point.longitude, row.longitude) << row.text;
        EXPECT_EQ(point.latitude, row.latitude) << row.text;
        EXPECT_EQ(point.altitude, row.altitude) << row.text;
        // For an invalid point the flag is left open, so it is compared for the valid ones alone.
        if (row.valid) {
            EXPECT_EQ(point.hasAltitude, row.hasAltitude) << row.text;
        }
        EXPECT_EQ(point.IsValid(), row.valid) << row.text;
    }
}

TEST(NmeaTrackReader, EverySampleLoadsWithPoints)
{
    NmeaTrackReader reader;
    for (const char* sample : {"amod.nmea", "nmea-gga-rmc.nmea", "nmeadatetime.nmea"}) {
        const ContractedRead read =
            ReadFile(reader, TrackFormats::Nmea(), TestPaths::Sample(sample));
        EXPECT_EQ(read.status, TrackConvTask::DONE) << sample;
        EXPECT_GT(read.points, 0u) << sample;
    }
    const ContractedRead read =
        ReadFile(reader, TrackFormats::MagellanSd(), TestPaths::Sample("magellandate.log"));
    ASSERT_EQ(read.status, TrackConvTask::DONE);
    ASSERT_EQ(read.tracks.size(), 1u);
    ASSERT_EQ(read.points, 6u);
    // These sentences carry a date, and a point whose date was not understood would have a null
    // time.
    for (const GpsPoint& point : read.tracks[0].GetPoints())
        EXPECT_FALSE(point.time.IsNull()) << "its dates are read";
    // The format decides which sentences count: this sample loads as NMEA above, but as a Magellan
    // log it has nothing to offer.
    EXPECT_EQ(ReadFile(reader, TrackFormats::MagellanSd(), TestPaths::Sample("amod.nmea")).status,
              TrackConvTask::NOTHING_FOUND);
}

TEST(NmeaTrackReader, RmcLogsOfEveryTalkerGiveOnePointAnEpoch)
{
    NmeaTrackReader reader;
    // The two letters before RMC name the satellite system, and they must make no difference to
    // detection or reading.
    for (const std::string talker : {"GP", "GN", "GL", "GA", "GB", "BD"}) {
        SCOPED_TRACE(talker);
        std::string log;
        // The second epoch is written twice, as receivers logging two talkers do.
        for (const char* time : {"123519", "123520", "123520"})
            log += NmeaTestLines::WithChecksum(talker + "RMC," + time +
                                               ",A,4807.038,N,01131.000,E,022.4,084.4,230394,,");
        // Detection names the more specific format, although the log is read as plain NMEA below.
        EXPECT_EQ(reader.Identify(log.data(), static_cast<int>(log.size())),
                  TrackFormats::SdCicerino());
        const ContractedRead read = ReadText(reader, TrackFormats::Nmea(), log);
        EXPECT_EQ(read.status, TrackConvTask::DONE);
        // Three lines with two different times give two points, since a sentence that repeats the
        // time before it adds none.
        EXPECT_EQ(read.points, 2u);
    }
}

TEST(NmeaTrackReader, LongLinesAndLineEnds)
{
    const std::string good =
        NmeaTestLines::WithChecksum("PMGNTRK,4914.9670,N,00651.2080,E,199,M,152224,A,,120508");
    // Takes off the CR and LF, so that the rows can put their own line ends after the checksum.
    const std::string bare = good.substr(0, good.size() - 2);
    NmeaTrackReader reader;
    // In the third row the lone CR joins two records of 59 characters into one line of 119, which
    // is over the limit of 99, so neither gives a point. In the fourth the overlong line is
    // skipped as a whole and the next one is still read.
    const struct
    {
        std::string text;
        size_t points;
    } rows[] = {
        {good + good, 2},
        {bare + "\n" + bare, 2},                          // LF, and no line end at the very end
        {bare + "\r" + bare, 0},                          // a lone CR ends no line
        {std::string(200, 'x') + bare + "\n" + bare, 1},  // a line of more than 99 characters
    };
    for (const auto& row : rows)
        EXPECT_EQ(ReadText(reader, TrackFormats::MagellanSd(), row.text).points, row.points)
            << row.text;
}

// The segment flag starts a new track here, whereas GPX segments stay within one track. Altitudes
// in the file are in feet: 100 * 0.3048 = 30.48 m and 200 * 0.3048 = 60.96 m.
TEST(OziTrackReader, SegmentsAltitudesAndLinesWithoutPoints)
{
    OziTrackReader reader;
    const ContractedRead read =
        ReadFile(reader, TrackFormats::OziExplorer(), DATA + "segments.plt");
    ASSERT_EQ(read.status, TrackConvTask::DONE);
    ASSERT_EQ(read.tracks.size(), 2u);
    ASSERT_EQ(read.tracks[0].GetPoints().size(), 2u);
    ASSERT_EQ(read.tracks[1].GetPoints().size(), 2u);
    EXPECT_NEAR(read.tracks[0].GetPoints()[0].altitude, 30.48, 1e-9);
    EXPECT_NEAR(read.tracks[0].GetPoints()[1].altitude, 30.48, 1e-9) << "-777 keeps the last";
    EXPECT_TRUE(read.tracks[0].GetPoints()[1].hasAltitude);
    EXPECT_NEAR(read.tracks[1].GetPoints()[0].altitude, 60.96, 1e-9);
    EXPECT_NEAR(read.tracks[1].GetPoints()[1].altitude, 60.96, 1e-9)
        << "an altitude no receiver reports keeps the last too";
    EXPECT_EQ(read.tracks[1].GetIndexInFile(), 1);
    const GpsPoint& first = read.tracks[0].GetPoints()[0];
    EXPECT_EQ(first.latitude, 52.36341);
    EXPECT_EQ(first.longitude, 4.893351);
    // The day number in the file is used directly as the time, and the tolerance of 1e-9 days is
    // below a tenth of a millisecond.
    EXPECT_NEAR(first.time.GetAbsDays(), 38932.6534722, 1e-9);
}

TEST(OziTrackReader, AFirstPointWithTheSegmentFlagMakesNoEmptyTrack)
{
    const std::string header =
        "OziExplorer Track Point File Version 2.1\r\n1\r\n2\r\n3\r\n4\r\n5\r\n";
    // The 1 in the third field is the segment flag and -777 stands for no altitude. Both data
    // lines carry the flag, so two lines make two tracks, and the first flag must not leave an
    // empty track in front.
    const std::string line = "52.36,4.89,1,-777,38932.65,03-Aug-06,3:40:60 PM\r\n";
    OziTrackReader reader;
    ContractedRead read = ReadText(reader, TrackFormats::OziExplorer(), header + line + line);
    ASSERT_EQ(read.status, TrackConvTask::DONE);
    ASSERT_EQ(read.tracks.size(), 2u);
    EXPECT_EQ(read.tracks[0].GetPoints()[0].altitude, 0) << "-777 with no altitude before";
    EXPECT_FALSE(read.tracks[0].GetPoints()[0].hasAltitude);
    // The second track has no altitude to carry over either, as neither line gave one.
    EXPECT_FALSE(read.tracks[1].GetPoints()[0].hasAltitude);
    // A header without data is a readable file with nothing in it, so the status differs from that
    // of an empty file.
    read = ReadText(reader, TrackFormats::OziExplorer(), header);
    EXPECT_EQ(read.status, TrackConvTask::NOTHING_FOUND);
    EXPECT_TRUE(read.tracks.empty());
    // Data lines that lack a field or the text after the sixth comma give no point.
    read = ReadText(reader, TrackFormats::OziExplorer(),
                    header + "52.36,4.89,0,1,38932.65,03-Aug-06,\r\n" +
                        "52.36,4.89,0,1,38932.65,,3:40\r\n52.36,4.89,0,1,38932.65,03-Aug-06\r\n" +
                        "52.36,4.89,0,1,1e300,03-Aug-06,3:40\r\n" +
                        "x,4.89,0,1,38932.65,03-Aug-06,3:40\r\n" +
                        "52.36,4.89,0,1,38932.65,03-Aug-06,,x\r\n");
    // Of the six lines the last one counts: after its sixth comma stands ",x", and any text there
    // will do. The fourth fails on a day number beyond the calendar and the fifth on a latitude
    // that is no number.
    EXPECT_EQ(read.points, 1u);
}

}  // namespace
