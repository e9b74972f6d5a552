/*
 * Checks the FMC track loader at three levels: single lines through ReadPoint, a whole file
 * through LoadTrackFile, and the format test Sniff on a buffer in memory. The table fixes which
 * lines become points and which of those carry a speed. The file test then fixes the values read,
 * and shows that a refused line is dropped without failing the load.
 */
#include <gtest/gtest.h>

#include "NmeaLoadHelper.h"
#include "TestFiles.h"
#include "core/TimeConv.h"
#include "testsupport/TestPaths.h"
#include "trackio/FmcTrackLoader.h"

namespace {

const char kFmcHeader[] = "id\tx\ty\tdatetime\tspeed\tr_datetime\n";

}  // namespace

TEST(FmcTrackLoader, LinesByTable)
{
    // The second row shows how loose the format is: leading blanks, spaces for tabs, a fraction of
    // a second and trailing text all pass, and a speed of 0 counts as a speed.
    const struct
    {
        const char* line;
        bool point;
        bool speed = false;
    } rows[] = {
        {"1\t11.5\t48.1\t1210000000\t36.5\t1210000005", true, true},
        {"  7 11.5 48.1 1210000000.9 0 1e10 trailing", true, true},
        // A speed no receiver reports is none.
        {"1\t11.5\t48.1\t1210000000\t1e308\t1210000005", true},
        {"1\t11.5\t48.1\t1210000000\t-5\t1210000005", true},
        {"1\t11.5\t48.1\t1210000000\t36.5\t0", false},  // second time out of range
        {"1\t11.5\t48.1\t99999999\t36.5\t1210000005", false},
        {"1\t0\t0\t1210000000\t36.5\t1210000005", false},
        {"1\t180.5\t48.1\t1210000000\t36.5\t1210000005", false},  // off the earth
        {"1\t11.5\t1e308\t1210000000\t36.5\t1210000005", false},
        {"1\t11,5\t48,1\t1210000000\t36,5\t1210000005", false},  // decimal commas
        {"1\t11.5\t48.1\t1210000000\t36.5", false},
        {"id\tx\ty\tdatetime\tspeed\tr_datetime", false},
        {"1 2 3 4 5", false},  // nine characters
        {"", false},
    };
    for (const auto& row : rows) {
        TrackPoint point;
        EXPECT_EQ(FmcTrackLoader::ReadPoint(row.line, point), row.point) << row.line;
        // For a refused line only the return value is checked, so rows with point false leave
        // speed at its default.
        if (row.point) {
            EXPECT_EQ(point.HasGpsSpeed(), row.speed) << row.line;
        }
    }
}

// Runs under a decimal-comma locale too.
TEST(FmcTrackLoader, LoadsTheValuesPutIn)
{
    const std::string path = TestPaths::MakeTempDir() + "/track.fmc";
    TestFiles::Write(path, std::string(kFmcHeader) +
                               "1\t11.5812345\t48.1234567\t1210000000.75\t36.5\t1210000005\r\n"
                               "2\t11.5\t48.1\t1210000000\t36.5\t0\r\n"
                               "3\t-122.25\t-37.5\t1210000010\t0\t1210000011\r\n");
    const LoadedFile loaded = LoadTrackFile(path);
    ASSERT_EQ(loaded.status, TrackLoaderI::LS_OK);
    EXPECT_EQ(loaded.type, TFT_FMC);
    const std::vector<TrackPoint>& points = loaded.track->points;
    ASSERT_EQ(points.size(), 2u);
    EXPECT_DOUBLE_EQ(points[0].position.x, 11.5812345);
    EXPECT_DOUBLE_EQ(points[0].position.y, 48.1234567);
    EXPECT_EQ(points[0].position.z, 0);
    // The time keeps whole seconds: 1210000000.75 is read as 1210000000.
    EXPECT_EQ(points[0].time, TimeConv::FromTime_T(1210000000));
    EXPECT_FLOAT_EQ(points[0].GetGpsSpeed(), 36.5f);
    EXPECT_DOUBLE_EQ(points[1].position.x, -122.25);
    EXPECT_EQ(points[1].time, TimeConv::FromTime_T(1210000010));
    EXPECT_EQ(loaded.track->paramsValidity, points[0].GetParamsValidity());
}

TEST(FmcTrackLoader, OnlyTheHeaderMakesAFileFmc)
{
    const std::string line = "1\t11.5\t48.1\t1210000000\t36.5\t1210000005\n";
    const std::string with = kFmcHeader + line;
    const std::string without = line + line + line;
    FmcTrackLoader loader;
    EXPECT_TRUE(loader.Sniff(with.data(), static_cast<int>(with.size())));
    EXPECT_FALSE(loader.Sniff(without.data(), static_cast<int>(without.size())));
    // 20 bytes end after "spee" in the header, and a header cut short is not enough.
    EXPECT_FALSE(loader.Sniff(with.data(), 20));
}
