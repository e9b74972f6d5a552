// The GPS data library's raw point dump opened by the track file library's raw reader: what
// survives the trip, and what the reader leaves out of a dump that the writer accepted.
#include <vector>

#include <gtest/gtest.h>

#include "NmeaLoadHelper.h"
#include "TestFiles.h"
#include "gpsdata/RawTrackSupport.h"
#include "testsupport/TestPaths.h"

namespace {

// Longitude comes before latitude here, the reverse of the order in TestFiles::RawRecord.
GpsPoint At(double longitude, double latitude, double altitude, const Time& time)
{
    return GpsPoint(longitude, latitude, altitude, time, 1);
}

const Time Y2000(2000, 1, 1, 0, 0, 0, 0);
// Day 70000 stays below 73051, the last day the raw reader accepts.
const Time LAST_VALID = Time::TimeDays(70000);  // 2091-08-25
const Time LATER(2024, 2, 29, 13, 45, 30, 123);

// Takes its own copy, so the caller's point keeps its altitude and can still be used in other
// rows.
GpsPoint WithoutAltitude(GpsPoint point)
{
    point.ClearAltitude();
    return point;
}

}  // namespace

TEST(RawDumpRoundTrip, WhatTheRawReaderTakesByTable)
{
    // The three points run forward in time, and the outer two sit on the limits of longitude and
    // latitude. Most rows start with first and second because detection needs two valid records in
    // time order at the head of the file.
    const GpsPoint first = At(-180, -90, -1000.5, Y2000);
    const GpsPoint second = At(11.5312345678901, 48.1171234567891, 519.87, LATER);
    const GpsPoint last = At(180, 90, 8848.86, LAST_VALID);
    const struct
    {
        const char* what;
        GpsPoints points;
        std::vector<int> loaded;  // indexes into points; empty: not taken as a raw file
    } rows[] = {
        {"2000 to 2091", {first, second, At(-0.5, 0.25, 0, LATER), last}, {0, 1, 2, 3}},
        {"a time before 2000 is left out",
         {first, second, At(1, 2, 3, Time(1999, 12, 31, 23, 59, 59, 0)), last},
         {0, 1, 3}},
        {"a point without altitude stays without",
         {first, WithoutAltitude(second), last},
         {0, 1, 2}},
        {"a position of exactly 0,0 is left out",
         {first, second, At(0, 0, 5, LATER), last},
         {0, 1, 3}},
        {"an elevation beyond 1000 km is left out",
         {first, second, At(1, 2, 2e6, LATER), last},
         {0, 1, 3}},
        {"a one-point dump is not detected", {second}, {}},
        {"a first point before 2000 is not detected",
         {At(1, 2, 3, Time(1999, 6, 1, 0, 0, 0, 0)), second, last},
         {}},
        {"the first two out of time order are not detected", {second, first, last}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string path = TestPaths::MakeTempDir() + "/dump.raw";
        // The writer must accept every row, also those the reader refuses, so that whatever is
        // missing later was left out by the reader.
        ASSERT_TRUE(RawTrackSupport::Save(row.points, TestFiles::Wide(path)));
        const LoadedFile loaded = LoadTrackFile(path);
        if (row.loaded.empty()) {
            EXPECT_NE(loaded.type, TFT_RAW);
            EXPECT_FALSE(loaded.track);
            continue;
        }
        // These checks are ASSERTs because the lines below dereference the track. A failure ends
        // the whole test, so the rows after it do not run.
        ASSERT_EQ(loaded.type, TFT_RAW);
        ASSERT_EQ(loaded.status, TrackLoaderI::LS_OK);
        ASSERT_TRUE(loaded.track);
        const std::vector<TrackPoint>& points = loaded.track->points;
        ASSERT_EQ(points.size(), row.loaded.size());
        for (size_t i = 0; i < points.size(); ++i) {
            // With {0, 1, 3} the loaded point 2 is compared with the written point 3, since point
            // 2 of the dump was left out.
            const GpsPoint& written = row.points[static_cast<size_t>(row.loaded[i])];
            EXPECT_EQ(points[i].position.x, written.longitude) << i;
            EXPECT_EQ(points[i].position.y, written.latitude) << i;
            // Holds for a point without altitude too: both sides must then carry the same ordinary
            // number, as a NaN would not equal itself. Only the flag compared next tells such a
            // point from a measured one.
            EXPECT_EQ(points[i].position.z, written.altitude) << i;
            EXPECT_EQ(points[i].HasElevation(), written.hasAltitude) << i;
            // The file holds the time as a double counting days. Near day 45000 its steps are
            // about 0.6 microseconds, so a millisecond leaves ample room for rounding.
            EXPECT_NEAR((points[i].time - written.time).GetInSeconds(), 0, 0.001) << i;
        }
    }
}
