// Every reader keeps "no elevation" apart from 0 m: a point its file records without one has
// none, and the points beside it keep theirs.
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "NmeaLoadHelper.h"
#include "TestFiles.h"
#include "core/String.h"
#include "gps/tests/NmeaTestLines.h"
#include "testsupport/TestPaths.h"

namespace {

using NmeaTestLines::WithChecksum;

// NaN does not equal even itself, so the expected values have to be tested with isnan, not with
// ==.
const double NONE = std::numeric_limits<double>::quiet_NaN();

std::string Gpx(const std::string& points)
{
    return "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" "
           "xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg>" +
           points + "</trkseg></trk></gpx>\n";
}

// The second is appended to a fixed "0", so only 0 to 9 give a valid time.
std::string GpxPoint(int second, const std::string& inside)
{
    return "<trkpt lat=\"48.1\" lon=\"11.5\">" + inside + "<time>2021-03-07T10:00:0" +
           std::to_string(second) + "Z</time></trkpt>";
}

// RMC supplies the date, 070321, which GGA lacks. An RMC and a GGA with the same time describe one
// fix and must load as one point.
std::string Rmc(const std::string& time)
{
    return WithChecksum("GPRMC," + time + ",A,4807.038,N,01131.000,E,0.0,0.0,070321,,");
}

std::string Gga(const std::string& time, const std::string& altitude)
{
    return WithChecksum("GPGGA," + time + ",4807.038,N,01131.000,E,1,08,0.9," + altitude +
                        ",M,46.9,M,,");
}

// The altitude argument fills two fields, value and unit: "199,M" is 199 metres, and ",M" leaves
// the value empty but keeps the unit.
std::string Pmgntrk(const std::string& altitude, const std::string& time)
{
    return WithChecksum("PMGNTRK,4914.9670,N,00651.2080,E," + altitude + "," + time + ",A,,120508");
}

std::string Raw(double elevation, double days)
{
    return TestFiles::RawRecord(48.1, 11.5, elevation, days);
}

}  // namespace

TEST(ReaderElevation, AMissingElevationIsNoneInEveryFormat)
{
    // Each row except FMC, which has no elevation column, puts a missing elevation beside a
    // recorded 0. A reader that turned one into the other would fail here.
    const struct
    {
        const char* name;
        const char* extension;
        std::string text;
        // One entry for each point, not for each line: the seven NMEA sentences make four points.
        // The last $PMGNTRK altitude is in feet, 100 * 0.3048 = 30.48 m. In the CSV a field
        // holding just a space counts as missing, like an empty one.
        std::vector<double> elevations;  // NONE for a point without
    } rows[] = {
        {"GPX",
         "gpx",
         Gpx(GpxPoint(0, "<ele>12.5</ele>") + GpxPoint(1, "") + GpxPoint(2, "<ele></ele>") +
             GpxPoint(3, "<ele>0</ele>")),
         {12.5, NONE, NONE, 0}},
        // An RMC alone carries no altitude, nor does a GGA with an empty field.
        {"NMEA",
         "nmea",
         Rmc("100000") + Gga("100000", "545.4") + Rmc("100001") + Rmc("100002") +
             Gga("100002", "") + Rmc("100003") + Gga("100003", "0.0"),
         {545.4, NONE, NONE, 0}},
        {"$PMGNTRK",
         "log",
         Pmgntrk("199,M", "152224.00") + Pmgntrk(",M", "152225.00") + Pmgntrk("0,M", "152226.00") +
             Pmgntrk("100,F", "152227.00"),
         {199, NONE, 0, 30.48}},
        {"FMC",
         "fmc",
         "id\tx\ty\tdatetime\tspeed\tr_datetime\n"
         "1\t11.5\t48.1\t1210000000\t36.5\t1210000005\n"
         "2\t11.5\t48.1\t1210000001\t36.5\t1210000006\n",
         {NONE, NONE}},
        {"CSV",
         "csv",
         "1210000000,48.1,11.5,520,3.2,90\n1210000001,48.1,11.5,,3.2,90\n"
         "1210000002,48.1,11.5,0,3.2,90\n1210000003,48.1,11.5, ,3.2,90\n"
         "1210000004,48.1,11.5,-3.5,3.2,90\n",
         {520, NONE, 0, NONE, -3.5}},
        // The writers mark a fix without elevation with NaN.
        {"raw", "raw", Raw(100, 44000) + Raw(NONE, 44000.1) + Raw(0, 44000.2), {100, NONE, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh folder for each row keeps the files apart, and the path is all LoadTrackFile
        // gets, so the format has to be recognised from the file itself.
        const std::string path = TestPaths::MakeTempDir() + "/track." + row.extension;
        TestFiles::Write(path, row.text);
        const LoadedFile loaded = LoadTrackFile(path);
        ASSERT_EQ(loaded.status, TrackLoaderI::LS_OK) << String::WideToUtf8(loaded.errorDesc);
        ASSERT_TRUE(loaded.track);
        const std::vector<TrackPoint>& points = loaded.track->points;
        // A point without elevation must still be loaded. Dropping it would also shift the later
        // points against their expected values, so the loop runs only when the counts agree.
        ASSERT_EQ(points.size(), row.elevations.size());
        for (size_t i = 0; i < points.size(); ++i) {
            const bool none = std::isnan(row.elevations[i]);
            EXPECT_EQ(points[i].HasElevation(), !none) << i;
            // A missing elevation must read as 0, not NaN, which is why HasElevation is needed to
            // tell it from sea level. The small tolerance allows for rounding in the conversion
            // from feet.
            EXPECT_NEAR(points[i].position.z, none ? 0 : row.elevations[i], 1e-9) << i;
        }
    }
}
