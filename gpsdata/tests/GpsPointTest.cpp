/*
 * Checks a single GPS point: its 40-byte record, the distance, speed and heading to another point,
 * the plausibility of its data and its order by time. The points are plain values and the tests
 * share no state. The geometry and plausibility cases are tables, where a new case is one more
 * row.
 */
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/LittleEndian.h"
#include "external/math/TMath.h"
#include "gpsdata/GpsPoint.h"
#include "gpsdata/GpsPointRecord.h"

namespace {

using Math = TMath<double>;

// Longitude comes first, as in the constructor. Without seconds all points have the same time,
// which the distance and heading rows do not depend on.
GpsPoint At(double longitude, double latitude, double seconds = 0)
{
    return GpsPoint(longitude, latitude, 0,
                    Time(2008, 5, 12, 9, 0, 0, 0) + TimeSpan::FromSeconds(seconds), 1);
}

}  // namespace

TEST(GpsPointRecord, FieldsAtTheirOffsetsAndBackExactly)
{
    const GpsPoint point(-122.4194155, 37.7749295, -12.25, Time(2008, 5, 12, 9, 30, 5, 250), -1);
    unsigned char record[GpsPointRecord::SIZE];
    // Filling the record first shows any byte that Encode leaves unwritten: bytes 36 to 39 must
    // come out as 0, not 0xAB.
    std::memset(record, 0xAB, sizeof record);
    GpsPointRecord::Encode(point, record);
    // Four doubles take bytes 0 to 31 and the status bytes 32 to 35; four unused bytes make up the
    // 40. Logs already on disk have this layout, so these offsets must not move.
    EXPECT_EQ(LittleEndian::GetDouble(record), -122.4194155);
    EXPECT_EQ(LittleEndian::GetDouble(record + 8), 37.7749295);
    EXPECT_EQ(LittleEndian::GetDouble(record + 16), -12.25);
    EXPECT_EQ(LittleEndian::GetDouble(record + 24), point.time.GetAbsSeconds());
    EXPECT_EQ(record[32], 0xFF);  // -1, least significant byte first
    EXPECT_EQ(record[35], 0xFF);
    for (int i = 36; i < 40; ++i)
        EXPECT_EQ(record[i], 0) << "unused byte " << i;
    EXPECT_EQ(record[7] & 0x80, 0x80) << "sign of the longitude in the last byte";

    const GpsPoint back = GpsPointRecord::Decode(record);
    // Exact comparison is right here: the record holds whole doubles, so nothing is rounded on the
    // way.
    EXPECT_EQ(back.longitude, point.longitude);
    EXPECT_EQ(back.latitude, point.latitude);
    EXPECT_EQ(back.altitude, point.altitude);
    EXPECT_TRUE(back.hasAltitude);
    EXPECT_EQ(back.time, point.time);
    EXPECT_EQ(back.status, -1);

    // A point without altitude is NaN there, and comes back without one.
    GpsPoint flat = point;
    flat.ClearAltitude();
    // The record has no flag for a missing altitude, so NaN has to carry it. Decode turns it into
    // altitude 0 with hasAltitude false, and no NaN gets into later sums.
    GpsPointRecord::Encode(flat, record);
    EXPECT_TRUE(std::isnan(LittleEndian::GetDouble(record + 16)));
    EXPECT_FALSE(GpsPointRecord::Decode(record).hasAltitude);
    EXPECT_EQ(GpsPointRecord::Decode(record).altitude, 0);

    // Least significant byte first, 3 is 03 00 00 00; read the other way round it would be
    // 50331648.
    record[32] = 3;
    record[33] = record[34] = record[35] = 0;
    record[36] = 0x55;  // the unused bytes are never read
    EXPECT_EQ(GpsPointRecord::Decode(record).status, 3);
}

TEST(GpsPoint, DistanceSpeedAndHeadingByTable)
{
    const double meridianDegree = 6371000 * Math::PI / 180;  // 111194.9 m
    // GetDist is in metres, GetRoughDist in kilometres at 111.111 a degree, and the heading in
    // radians from north, east positive and west negative. Identical points have no direction and
    // give east. Across 180 the longitudes must wrap: 179.9 to -179.9 is 0.2 degrees, a fifth of
    // meridianDegree, not 359.8.
    const struct
    {
        const char* what;
        GpsPoint from, to;
        double dist, roughKm, heading, tolerance;
    } rows[] = {
        {"north", At(11, 48), At(11, 49), meridianDegree, 111.111, 0, 1e-6},
        {"south", At(11, 49), At(11, 48), meridianDegree, 111.111, Math::PI, 1e-6},
        {"east on the equator", At(0, 0), At(1, 0), meridianDegree, 111.111, Math::HALF_PI, 1e-6},
        {"west on the equator", At(1, 0), At(0, 0), meridianDegree, 111.111, -Math::HALF_PI, 1e-6},
        {"identical", At(11, 48), At(11, 48), 0, 0, Math::HALF_PI, 1e-9},
        {"east across 180", At(179.9, 0), At(-179.9, 0), meridianDegree / 5, 22.2222, Math::HALF_PI,
         1e-3},
        {"west across 180", At(-179.9, 0), At(179.9, 0), meridianDegree / 5, 22.2222,
         -Math::HALF_PI, 1e-3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_NEAR(row.from.GetDist(row.to), row.dist, row.tolerance);
        EXPECT_NEAR(row.from.GetRoughDist(row.to), row.roughKm, row.tolerance);
        EXPECT_NEAR(row.from.GetHeading(row.to), row.heading, 1e-9);
    }
    // The rows above are computed from meridianDegree, so a wrong radius there is caught only by
    // these plain numbers: 0.2 degrees is 22239 m.
    EXPECT_NEAR(meridianDegree, 111194.9, 0.05);
    EXPECT_NEAR(At(179.9, 0).GetDist(At(-179.9, 0)), 22239, 1);

    // Antipodes: rounding pushes the haversine past 1 for the second pair, which must not make
    // the distance NaN. Near the antipode the formula itself keeps less than a metre.
    const double halfTurn = 6371000 * Math::PI;
    for (const auto& pair :
         {std::make_pair(At(0, 0), At(180, 0)), std::make_pair(At(-70.8, 15.6), At(109.2, -15.6)),
          std::make_pair(At(30, 40), At(-150, -40)), std::make_pair(At(0, 90), At(0, -90))}) {
        const double dist = pair.first.GetDist(pair.second);
        EXPECT_FALSE(std::isnan(dist));
        EXPECT_NEAR(dist, halfTurn, 1);
    }
}

TEST(GpsPoint, SpeedFollowsTheOrderOfTheTimes)
{
    // Speed is in km/h, and the argument is the earlier point: one degree in an hour is 111.1949.
    // Swapping the points makes the time negative and so the speed.
    const GpsPoint start = At(11, 48, 0);
    const GpsPoint hourLater = At(11, 49, 3600);
    EXPECT_NEAR(hourLater.GetSpeed(start), 111.1949, 1e-4);
    EXPECT_NEAR(start.GetSpeed(hourLater), -111.1949, 1e-4);
    // 0.001 degrees is 111.19 m; in 36 s, a hundredth of an hour, that is 11.119 km/h.
    EXPECT_NEAR(At(11, 48.001, 36).GetSpeed(start), 11.11949, 1e-4);
}

TEST(GpsPoint, IsDataValidByTable)
{
    const Time good(2008, 5, 12, 9, 30, 5, 0);
    // The limits themselves are valid, and a second or a millionth of a degree past them is not.
    // NaN compares false with everything, so a check that only rejects values below or above the
    // range would let it through; the last two rows guard against that.
    const struct
    {
        const char* what;
        double longitude, latitude;
        Time time;
        bool valid;
    } rows[] = {
        {"plain", 11.5, 48.1, good, true},
        {"null time", 11.5, 48.1, Time(), false},
        {"1969-12-31", 11.5, 48.1, Time(1969, 12, 31, 23, 59, 59, 0), false},
        {"1970-01-01", 11.5, 48.1, Time(1970, 1, 1, 0, 0, 0, 0), true},
        {"day 70000", 11.5, 48.1, Time::TimeDays(70000), true},
        {"just past day 70000", 11.5, 48.1, Time::TimeDays(70000) + TimeSpan::FromSeconds(1),
         false},
        {"latitude 90", 11.5, 90, good, true},
        {"latitude 90.000001", 11.5, 90.000001, good, false},
        {"latitude -90.000001", 11.5, -90.000001, good, false},
        {"longitude -180", -180, 48.1, good, true},
        {"longitude 180.000001", 180.000001, 48.1, good, false},
        {"latitude NaN", 11.5, std::nan(""), good, false},
        {"time NaN", 11.5, 48.1, Time::TimeSeconds(std::nan("")), false},
    };
    for (const auto& row : rows) {
        // The status is -1 in valid rows too: IsDataValid judges time and position, while IsValid
        // judges the status.
        GpsPoint point(row.longitude, row.latitude, 500, row.time, -1);
        EXPECT_EQ(point.IsDataValid(), row.valid) << row.what;
    }
    // A grown backup file ends in zeros. Since such a record is implausible, a reader can tell
    // where the written records stop.
    EXPECT_FALSE(GpsPointRecord::Decode(std::vector<unsigned char>(40, 0).data()).IsDataValid())
        << "a zeroed record";
}

TEST(GpsPoint, ValidityAndTimeOrder)
{
    GpsPoint point;
    // A new point has status 0, but SetValidity writes only -1 or 1, so setting it to true does
    // not bring the 0 back.
    EXPECT_TRUE(point.time.IsNull());
    EXPECT_TRUE(point.IsValid()) << "status 0 counts as valid";
    point.SetValidity(false);
    EXPECT_FALSE(point.IsValid());
    EXPECT_EQ(point.status, -1);
    point.SetValidity(true);
    EXPECT_EQ(point.status, 1);

    // A null time sorts before a real one, and equal times are not less in either direction, as
    // the standard sorting algorithms require.
    EXPECT_TRUE(GpsPoint::IsTimeLess(GpsPoint(), At(0, 0)));
    EXPECT_TRUE(GpsPoint::IsTimeLess(At(0, 0, 1), At(0, 0, 2)));
    EXPECT_FALSE(GpsPoint::IsTimeLess(At(0, 0, 2), At(0, 0, 2)));
}
