/*
 * Checks the track index on short lists of fixes along one meridian: running length and time per
 * point, lookup by either, and the point nearest to a position. BuildIndex takes the address of a
 * list, which the tests keep alive while they query. Lengths come out in degrees and times in
 * days, so the expected values can be read off the coordinates.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "gpsdata/GpsPointIndex.h"

namespace {

const Time START(2008, 5, 12, 9, 0, 0, 0);

// The status is -1, yet the expected lengths and times count these points in full: the index does
// not leave out refused fixes.
GpsPoint FixAt(double latitude, double hours, double altitude = 0)
{
    return GpsPoint(11, latitude, altitude, START + TimeSpan(TimeSpan::Hours, hours), -1);
}

// Hourly steps of one degree, with a gap of 7 hours (and three degrees) before the fourth.
GpsPoints WithGap()
{
    return {FixAt(0, 0), FixAt(1, 1), FixAt(2, 2), FixAt(5, 9), FixAt(6, 10)};
}

}  // namespace

TEST(GpsPointIndex, CumulativeValuesSkipTheGap)
{
    const GpsPoints points = WithGap();
    GpsPointIndex index;
    index.BuildIndex(&points);
    // Point 3 repeats the values of point 2, because the step across the gap adds neither its 7
    // hours nor its 3 degrees. The last step adds one again, which makes 3.
    const double lengths[] = {0, 1, 2, 2, 3};
    const double hours[] = {0, 1, 2, 2, 3};
    for (int i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(index.GetDistByIndex(i), lengths[i]) << i;
        EXPECT_NEAR(index.GetTimeByIndex(i) * 24, hours[i], 1e-9) << i;
    }
    EXPECT_DOUBLE_EQ(index.GetTotalLength(), 3);
    EXPECT_NEAR(index.GetTotalTime() * 24, 3, 1e-9);
    // Indexes just below, just past and far past the five points read as 0.
    for (int outside : {-1, 5, 1000}) {
        EXPECT_EQ(index.GetTimeByIndex(outside), 0);
        EXPECT_EQ(index.GetDistByIndex(outside), 0);
    }
}

TEST(GpsPointIndex, LookupsByTimeAndLength)
{
    const GpsPoints points = WithGap();
    GpsPointIndex index;
    index.BuildIndex(&points);
    // Keys are taken from the index, so that the exact-key rows compare the very same double.
    const double t1 = index.GetTimeByIndex(1);
    const double t2 = index.GetTimeByIndex(2);
    // A lookup gives the last point whose key is not above the value: 1.5 gives point 1, and 2
    // gives point 3, since points 2 and 3 share that key. Below the first key it is -1.
    const struct
    {
        const char* what;
        double days, length;
        int found;
    } rows[] = {
        {"start", 0, 0, 0},
        {"an exact key", t1, 1, 1},
        {"between keys", (t1 + t2) / 2, 1.5, 1},
        {"the key the gap shares: the later point", t2, 2, 3},
        {"beyond the end", 1, 100, 4},
        {"negative", -1e-9, -1e-9, -1},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(index.GetByTime(row.days), row.found) << row.what;
        EXPECT_EQ(index.GetByLength(row.length), row.found) << row.what;
    }

    const GpsPoints none;
    index.BuildIndex(&none);
    EXPECT_EQ(index.GetByTime(0), -1);
    EXPECT_EQ(index.GetByLength(1), -1);
    index.BuildIndex(nullptr);
    EXPECT_EQ(index.GetByTime(0), -1);
    EXPECT_EQ(GpsPointIndex().GetByLength(0), -1);
}

TEST(GpsPointIndex, NearestPoint)
{
    // Points 1 and 3 lie at the same place, which makes a tie at latitude 1.1. Latitude 0.5 is
    // halfway between points 0 and 1, and again the lower index wins.
    const GpsPoints points = {FixAt(0, 0, 10), FixAt(1, 1, 10), FixAt(2, 2, 10), FixAt(1, 3, 10)};
    GpsPointIndex index;
    index.BuildIndex(&points);
    EXPECT_EQ(index.GetByPoint(TVector3<double>(11, 1.9, 10)), 2);
    EXPECT_EQ(index.GetByPoint(TVector3<double>(11, 1.1, 10)), 1) << "the first of equals";
    EXPECT_EQ(index.GetByPoint(TVector3<double>(11, 0, 1000)), 0) << "altitude counts unscaled";
    EXPECT_EQ(index.GetByPoint(TVector3<double>(11, 0.5, 10)), 0);

    const GpsPointIndex copy(index);
    EXPECT_EQ(copy.GetByPoint(TVector3<double>(11, 1.9, 10)), 2);
    // With nothing indexed the answer is 0, not -1 as in the other lookups, so 0 alone does not
    // prove that there is a point.
    index.Clear();
    EXPECT_EQ(index.GetByPoint(TVector3<double>(11, 1.9, 10)), 0);
    const GpsPoints none;
    index.BuildIndex(&none);
    EXPECT_EQ(index.GetByPoint(TVector3<double>(11, 1.9, 10)), 0);
}

// Times that are no number count as gaps, so no NaN key reaches the ordered maps.
TEST(GpsPointIndex, NoNumberTimesAddNothing)
{
    GpsPoints points = WithGap();
    // The two bad values sit in neighbouring points, one in the time and one in the position, so
    // both running sums meet a NaN.
    points[2].time = Time::TimeSeconds(std::nan(""));
    points[3].latitude = std::nan("");
    GpsPointIndex index;
    index.BuildIndex(&points);
    EXPECT_FALSE(std::isnan(index.GetTotalTime()));
    EXPECT_FALSE(std::isnan(index.GetTotalLength()));
    EXPECT_EQ(index.GetByTime(100), 4);
}
