#include <cmath>
#include <cwchar>
#include <regex>

#include <gtest/gtest.h>

#include "NmeaLoadHelper.h"
#include "TestFiles.h"
#include "core/String.h"
#include "core/TimeConv.h"
#include "gps/tests/NmeaTestLines.h"
#include "testsupport/TestPaths.h"

namespace {

std::string Fixture(const std::string& name)
{
    return std::string(BRV_TEST_DATA_DIR) + "/" + name;
}

Time At(int year, int month, int day, int hour, int minute, double second)
{
    return Time(year, month, day, hour, minute, 0, 0.0) + TimeSpan::FromSeconds(second);
}

// No loaded point may lie at the origin or off the earth, whatever the input.
void ExpectNoPointOffTheTrack(const LoadedFile& loaded)
{
    if (!loaded.track)
        return;
    for (const TrackPoint& point : loaded.track->points) {
        EXPECT_FALSE(std::fabs(point.position.x) < 1e-6 && std::fabs(point.position.y) < 1e-6);
        EXPECT_LE(std::fabs(point.position.y), 90.0);
        EXPECT_LE(std::fabs(point.position.x), 180.0);
        EXPECT_FALSE(point.time.IsNull());
    }
}

// The points of a GPX 1.0 file as another program converted them.
struct GpxPoint
{
    double lat, lon, ele, speed;  // speed in m/s
    Time time;
};

std::vector<GpxPoint> ReadGpxPoints(const std::string& path)
{
    const std::string text = TestFiles::Read(path);
    const std::regex trkpt(
        "<trkpt lat=\"([-0-9.]+)\" lon=\"([-0-9.]+)\">\\s*<ele>([-0-9.]+)</ele>\\s*"
        "<time>([^<]+)</time>(?:(?!</trkpt>)[\\s\\S])*?<speed>([-0-9.]+)</speed>");
    std::vector<GpxPoint> points;
    for (std::sregex_iterator it(text.begin(), text.end(), trkpt), end; it != end; ++it) {
        const std::smatch& m = *it;
        points.push_back({String::AtofA(m[1]), String::AtofA(m[2]), String::AtofA(m[3]),
                          String::AtofA(m[5]), TimeConv::FromXmlTime(m[4])});
    }
    return points;
}

}  // namespace

TEST(NmeaTrackLoader, SampleMatchesTheSameRideConvertedToGpx)
{
    const LoadedFile loaded = LoadTrackFile(TestPaths::Sample("nmea-gga-rmc.nmea"));
    ASSERT_EQ(loaded.status, TrackLoaderI::LS_OK);
    EXPECT_EQ(loaded.type, TFT_NMEA);
    const std::vector<GpxPoint> expected = ReadGpxPoints(TestPaths::Sample("nmea.gpx"));
    ASSERT_EQ(expected.size(), 154u);
    const std::vector<TrackPoint>& points = loaded.track->points;
    ASSERT_EQ(points.size(), expected.size());
    for (size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(points[i].position.y, expected[i].lat, 1e-6);
        EXPECT_NEAR(points[i].position.x, expected[i].lon, 1e-6);
        EXPECT_NEAR(points[i].position.z, expected[i].ele, 1e-6);
        EXPECT_NEAR((points[i].time - expected[i].time).GetInSeconds(), 0.0, 0.001);
        ASSERT_TRUE(points[i].HasGpsSpeed());
        EXPECT_NEAR(points[i].GetGpsSpeed(), expected[i].speed * 3.6, 1e-4);
    }
    EXPECT_EQ(points.front().GetSatInView(), 5);
    EXPECT_EQ(points.front().GetPosFixType(), FIX_3D);
    EXPECT_NEAR(points.front().GetVdop(), 4.5, 1e-9);
    EXPECT_EQ(loaded.track->paramsValidity, 0x3FF);
}

// One digit of one GGA's time damaged (minute 69), its checksum right: that GGA is left out,
// and the ride keeps its 154 points at their times, the damaged second's from its RMC.
TEST(NmeaTrackLoader, ADamagedTimeInARideCostsNoPointAndMovesNone)
{
    std::string log = TestFiles::Read(TestPaths::Sample("nmea-gga-rmc.nmea"));
    const std::string good =
        "GPGGA,032918.379,4231.8296,N,08807.3036,W,1,05,1.6,208.9,M,-34.2,M,0.0,0000";
    const size_t at = log.find("$" + good + "*");
    ASSERT_NE(at, std::string::npos);
    std::string damaged = good;
    damaged[8] = '6';
    const size_t end = log.find('\n', at);
    log.replace(at, end + 1 - at, NmeaTestLines::WithChecksum(damaged));
    const std::string path = TestPaths::MakeTempDir() + "/damaged.nmea";
    TestFiles::Write(path, log);

    const LoadedFile intact = LoadTrackFile(TestPaths::Sample("nmea-gga-rmc.nmea"));
    const LoadedFile loaded = LoadTrackFile(path);
    ASSERT_EQ(loaded.status, TrackLoaderI::LS_OK);
    EXPECT_EQ(loaded.errorDesc,
              L"1 position sentence was left out as damaged: the time of day "
              L"could not be read.");
    const std::vector<TrackPoint>& points = loaded.track->points;
    ASSERT_EQ(points.size(), intact.track->points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        const TrackPoint& expected = intact.track->points[i];
        EXPECT_EQ(points[i].time, expected.time);
        EXPECT_EQ(points[i].position.x, expected.position.x);
        EXPECT_EQ(points[i].position.y, expected.position.y);
        const bool damagedSecond =
            std::fabs((points[i].time - At(2004, 8, 7, 3, 29, 18.379)).GetInSeconds()) < 0.001;
        if (!damagedSecond) {
            EXPECT_EQ(points[i].position.z, expected.position.z);
        }
    }
}

TEST(NmeaTrackLoader, SamplesWithHeadersAndOddTimesGiveOnlyRealEpochs)
{
    struct Row
    {
        const char* sample;
        size_t points;
        Time first, last;
        const wchar_t* summary;
    };
    const Row rows[] = {
        // A free-text header and proprietary sentences: one point per second of the log.
        {"amod.nmea", 4, At(2008, 6, 5, 20, 6, 41), At(2008, 6, 5, 20, 6, 44), L""},
        // Times with odd fractions and blanks around them; the RMC and GGA whose time cannot be
        // read (".1") are left out as damaged.
        {"nmeadatetime.nmea", 18, At(2019, 10, 23, 22, 25, 7), At(2019, 10, 23, 22, 25, 24),
         L"2 position sentences were left out as damaged"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.sample);
        const LoadedFile loaded = LoadTrackFile(TestPaths::Sample(row.sample));
        ASSERT_EQ(loaded.status, TrackLoaderI::LS_OK);
        EXPECT_EQ(loaded.errorDesc.substr(0, std::wcslen(row.summary)), row.summary);
        const std::vector<TrackPoint>& points = loaded.track->points;
        ASSERT_EQ(points.size(), row.points);
        EXPECT_NEAR((points.front().time - row.first).GetInSeconds(), 0.0, 0.001);
        EXPECT_NEAR((points.back().time - row.last).GetInSeconds(), 0.0, 0.001);
        for (size_t i = 1; i < points.size(); ++i)
            EXPECT_LT(points[i - 1].time, points[i].time) << i;
        ExpectNoPointOffTheTrack(loaded);
    }
}

TEST(NmeaTrackLoader, Fixtures)
{
    struct Row
    {
        const char* fixture;
        TrackLoaderI::LoadStatus status;
        std::vector<Time> times;
    };
    const Row rows[] = {
        // A valid status without a position is no point (it would lie at 0, 0).
        {"nmea-valid-status-without-position.nmea",
         TrackLoaderI::LS_OK,
         {At(2020, 5, 1, 12, 0, 0), At(2020, 5, 1, 12, 0, 2)}},
        // A GGK without a fix is no point.
        {"nmea-ggk-no-fix.nmea", TrackLoaderI::LS_OK, {At(2020, 5, 1, 12, 0, 1)}},
        // CR LF without checksums: the GLL status "A" is read as such.
        {"nmea-crlf-without-checksums.nmea",
         TrackLoaderI::LS_OK,
         {At(2020, 5, 1, 12, 0, 0), At(2020, 5, 1, 12, 0, 1)}},
        {"nmea-midnight.nmea",
         TrackLoaderI::LS_OK,
         {At(2020, 12, 31, 23, 59, 58), At(2020, 12, 31, 23, 59, 59), At(2021, 1, 1, 0, 0, 0),
          At(2021, 1, 1, 0, 0, 1)}},
        // A date from before midnight carried into an epoch after it moves on a day.
        {"nmea-midnight-after-void-epoch.nmea",
         TrackLoaderI::LS_OK,
         {At(2021, 1, 1, 0, 0, 0), At(2021, 1, 1, 0, 0, 1)}},
        // Fixes before the log's only date are dated backwards from it, across midnight.
        {"nmea-date-after-fixes.nmea",
         TrackLoaderI::LS_OK,
         {At(2020, 12, 31, 23, 59, 58), At(2020, 12, 31, 23, 59, 59), At(2021, 1, 1, 0, 0, 0)}},
        // Sentences of one time fill one point, however they are interleaved with the next.
        {"nmea-interleaved-epochs.nmea",
         TrackLoaderI::LS_OK,
         {At(2020, 5, 1, 12, 0, 0), At(2020, 5, 1, 12, 0, 1), At(2020, 5, 1, 12, 0, 2),
          At(2020, 5, 1, 12, 0, 2.5)}},
        // Two-digit years 80-99 are the last century's.
        {"nmea-last-century.nmea",
         TrackLoaderI::LS_OK,
         {At(1999, 12, 31, 23, 59, 59), At(2000, 1, 1, 0, 0, 0)}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fixture);
        const LoadedFile loaded = LoadTrackFile(Fixture(row.fixture));
        ASSERT_EQ(loaded.status, row.status);
        ASSERT_TRUE(loaded.track);
        ASSERT_EQ(loaded.track->points.size(), row.times.size());
        for (size_t i = 0; i < row.times.size(); ++i)
            EXPECT_NEAR((loaded.track->points[i].time - row.times[i]).GetInSeconds(), 0, 1e-6);
        ExpectNoPointOffTheTrack(loaded);
    }
}
