/*
 * Checks the geometry and motion formulas between track points: distance, heading, speed,
 * acceleration and interpolation. Positions are in degrees with x as longitude; vectors point east
 * and north in kilometres, with the longitude part shrunk by the cosine of the latitude. Speeds
 * are in km/h and accelerations in m/s². Most tests are tables around the places where such
 * formulas break: the poles, the 180 degree meridian, equal or reversed times, and legs without
 * length.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "trackbase/TrackPointMethods.h"

namespace {

using M = TrackPointMethods;

// Longitude comes first. Seconds of 0 mean no time at all, so timed points need another value;
// these count from a base of 1e9 seconds.
TrackPoint At(double longitude, double latitude, double seconds = 0, double elevation = 0)
{
    return TrackPoint(TVector3<double>(longitude, latitude, elevation),
                      seconds == 0 ? Time() : Time::TimeSeconds(1e9 + seconds));
}

// Degrees of longitude at the equator for a distance in metres.
double EastDegrees(double metres)
{
    return metres / 1000 / M::KM_PER_DEGREE;
}

}  // namespace

TEST(TrackPointMethods, HeadingAndDistance)
{
    struct Row
    {
        const char* what;
        TrackPoint a, b;
        double heading;
        double km;
    };
    const double oneDegreeKm = M::KM_PER_DEGREE;
    // Headings run clockwise from north. At 60 degrees the cosine is 0.5, so a degree of longitude
    // is half as long. From 179.9 to -179.9 the way is 0.2 degrees east, not 359.8 degrees west.
    const Row rows[] = {
        {"north", At(10, 0), At(10, 1), 0, oneDegreeKm},
        {"east", At(10, 0), At(11, 0), 90, oneDegreeKm},
        {"south", At(10, 0), At(10, -1), 180, oneDegreeKm},
        {"west", At(10, 0), At(9, 0), 270, oneDegreeKm},
        {"same place", At(10, 20), At(10, 20), 0, 0},
        {"east at 60 degrees", At(0, 60), At(1, 60), 90, oneDegreeKm / 2},
        {"antimeridian eastwards", At(179.9, 0), At(-179.9, 0), 90, 0.2 * oneDegreeKm},
        {"antimeridian westwards", At(-179.9, 0), At(179.9, 0), 270, 0.2 * oneDegreeKm},
        {"180 and -180 are one meridian", At(180, 5), At(-180, 5), 0, 0},
        {"north near the north pole", At(30, 89.9), At(30, 89.95), 0, 0.05 * oneDegreeKm},
        {"south near the south pole", At(30, -89.9), At(30, -89.95), 180, 0.05 * oneDegreeKm},
        {"east near the north pole", At(0, 89.9), At(10, 89.9), 90,
         10 * std::cos(89.9 * M_PI / 180) * oneDegreeKm},
    };
    for (const Row& row : rows) {
        EXPECT_NEAR(M::GetHeading(row.a, row.b), row.heading, 1e-6) << row.what;
        EXPECT_NEAR(M::GetRoughDist(row.a, row.b), row.km, 1e-6) << row.what;
        // The vector's length and the distance must agree, since callers use either for the same
        // leg.
        EXPECT_NEAR(M::GetVector(row.a, row.b).Length(), row.km, 1e-6) << row.what;
    }
}

TEST(TrackPointMethods, HeadingStaysWithinAFullCircle)
{
    const TrackPoint origin = At(0, 0);
    // A tiny step west of north gives an angle just below 0; adding 360 to it rounds to exactly
    // 360, which must still come out below 360.
    for (double dx : {1e-300, -1e-300, -1e-9, 0.0}) {
        for (double dy : {1e-300, -1e-300, -1.0, 1.0}) {
            const double heading = M::GetHeading(origin, At(dx, dy));
            EXPECT_GE(heading, 0) << dx << " " << dy;
            EXPECT_LT(heading, 360) << dx << " " << dy;
        }
    }
}

TEST(TrackPointMethods, AtThePolesEverythingStaysFinite)
{
    const TrackPoint pole = At(0, 90, 1);
    const TrackPoint other = At(120, 90, 11);
    const TrackPoint below = At(120, 89, 21);
    EXPECT_TRUE(std::isfinite(M::GetRoughDist(pole, other)));
    // Near and not equal: the cosine of 90 degrees in floating point is about 6e-17, not 0, so 120
    // degrees of longitude leave a tiny distance.
    EXPECT_NEAR(M::GetRoughDist(pole, other), 0, 1e-9);
    EXPECT_TRUE(std::isfinite(M::GetHeading(pole, other)));
    EXPECT_NEAR(M::GetHeading(other, below), 180, 1e-6);
    EXPECT_TRUE(std::isfinite(M::GetAccelTang(pole, other, below)));
    EXPECT_TRUE(std::isfinite(M::GetAccelNorm(pole, other, below)));
}

TEST(TrackPointMethods, VectorPointsEastAcrossTheAntimeridian)
{
    const TVector2<double> v = M::GetVector(At(179.95, 10), At(-179.95, 10));
    EXPECT_GT(v.x, 0);
    // 0.1 degrees of longitude, shortened by the cosine of latitude 10.
    EXPECT_NEAR(v.x, 0.1 * std::cos(10 * M_PI / 180) * M::KM_PER_DEGREE, 1e-9);
    EXPECT_EQ(v.y, 0);
}

TEST(TrackPointMethods, SpeedNeedsTimeToPass)
{
    const TrackPoint a = At(0, 0, 100);
    const TrackPoint b = At(0, 1, 3700);  // one degree in one hour
    EXPECT_NEAR(M::GetSpeed(a, b), M::KM_PER_DEGREE, 1e-6);
    EXPECT_NEAR(M::GetSpeedV(a, b).y, M::KM_PER_DEGREE, 1e-6);
    // A leg that runs backwards in time has speed 0, not a negative one.
    EXPECT_EQ(M::GetSpeed(b, a), 0);  // backwards in time

    const TrackPoint sameTime = At(0, 1, 100);
    // With no time between the points the division is skipped, so the results are 0 instead of
    // infinity.
    EXPECT_EQ(M::GetSpeed(a, sameTime), 0);
    EXPECT_EQ(M::GetSpeedV(a, sameTime).Length(), 0);
    EXPECT_EQ(M::GetAccel(a, sameTime, At(0, 2, 100)), 0);
    EXPECT_EQ(M::GetAccelV(a, sameTime, At(0, 2, 100)).Length(), 0);
    // Equal times leave distance and heading to the positions alone.
    EXPECT_NEAR(M::GetRoughDist(a, sameTime), M::KM_PER_DEGREE, 1e-6);
    EXPECT_EQ(M::GetHeading(a, sameTime), 0);
    EXPECT_TRUE(M::IsTimeEqual(a, sameTime));
    EXPECT_TRUE(M::IsTimeLess(a, b));
    EXPECT_FALSE(M::IsTimeLess(b, a));
}

TEST(TrackPointMethods, AccelerationAlongAndAcrossThePath)
{
    struct Row
    {
        const char* what;
        TrackPoint a, b, c;
        double accel, tang, norm;
    };
    // 100 m in 10 s is 10 m/s, so a change by 10 m/s within a leg's time gives 1 m/s².
    const double step = EastDegrees(100);  // 10 m/s over 10 s
    // "speeding up" goes from 10 to 20 m/s in 10 s, which is 1. "turning left" keeps its speed, so
    // the plain acceleration is 0, but the velocity turns from (10, 0) to (0, 10): the change of
    // (-10, 10) over 10 s is -1 along the first leg and 1 across it. From standstill there is no
    // first direction, and the whole change counts as along.
    const Row rows[] = {
        {"speeding up", At(0, 0, 10), At(step, 0, 20), At(3 * step, 0, 30), 1, 1, 0},
        {"turning left", At(0, 0, 10), At(step, 0, 20), At(step, step, 30), 0, -1, 1},
        {"from standstill", At(0, 0, 10), At(0, 0, 20), At(step, 0, 30), 1, 1, 0},
        {"no time", At(0, 0, 10), At(step, 0, 10), At(2 * step, 0, 10), 0, 0, 0},
    };
    for (const Row& row : rows) {
        EXPECT_NEAR(M::GetAccel(row.a, row.b, row.c), row.accel, 1e-9) << row.what;
        EXPECT_NEAR(M::GetAccelTang(row.a, row.b, row.c), row.tang, 1e-9) << row.what;
        EXPECT_NEAR(M::GetAccelNorm(row.a, row.b, row.c), row.norm, 1e-9) << row.what;
    }
}

// Callers that measure a leg once take its heading and split its acceleration from vectors.
TEST(TrackPointMethods, HeadingAndSplitFromVectors)
{
    const TrackPoint origin = At(10, 45);
    // The last point equals the origin, so the zero vector must give the same heading as two equal
    // points.
    for (const TrackPoint& other : {At(10.01, 45), At(9.99, 45.01), At(10, 44.9), At(10, 45)})
        EXPECT_NEAR(M::GetHeadingOf(M::GetVector(origin, other)), M::GetHeading(origin, other),
                    1e-9);
    double along = 0, across = 0;
    // The first vector gives only the direction, its length of 3 doesn't matter; the second is
    // split. The part across comes back without a sign: -2 becomes 2.
    M::SplitAccelOf(TVector2<double>(3, 0), TVector2<double>(1, -2), along, across);
    EXPECT_DOUBLE_EQ(along, 1);
    EXPECT_DOUBLE_EQ(across, 2);
    M::SplitAccelOf(TVector2<double>(), TVector2<double>(3, 4), along, across);
    EXPECT_DOUBLE_EQ(along, 5);  // no direction: the whole length counts as along
    EXPECT_EQ(across, 0);
}

TEST(TrackPointMethods, SatelliteAcceleration)
{
    TrackPoint a = At(0, 0, 10);
    TrackPoint b = At(0, 0, 20);
    // Without receiver speeds there is nothing to compare, and the unset value of -1 must not
    // enter the difference.
    EXPECT_EQ(M::GetSatelliteAccel(a, b), 0);
    a.SetGpsSpeed(36);
    b.SetGpsSpeed(72);
    // 36 and 72 km/h are 10 and 20 m/s; over 10 s that makes 1 m/s².
    EXPECT_NEAR(M::GetSatelliteAccel(a, b), 1, 1e-9);
    // From b to a the time runs backwards, which gives 0 as for the other speeds.
    EXPECT_EQ(M::GetSatelliteAccel(b, a), 0);
    b.SetGpsSpeed(-1);
    EXPECT_EQ(M::GetSatelliteAccel(a, b), 0);
}

TEST(TrackPointMethods, InterpolationAtAndBeyondTheEnds)
{
    const TrackPoint a = At(10, 50, 100, 200);
    const TrackPoint b = At(12, 51, 200, 400);
    struct Row
    {
        double seconds;
        double x, y, z;
    };
    // Times before a give a and times after b give b, with no extrapolation; a null time counts as
    // before. At 175 three quarters of the way are done: 10 + 0.75 * 2 = 11.5.
    const Row rows[] = {
        {0, 10, 50, 200},        {99, 10, 50, 200},  {100, 10, 50, 200}, {150, 11, 50.5, 300},
        {175, 11.5, 50.75, 350}, {200, 12, 51, 400}, {1e6, 12, 51, 400},
    };
    for (const Row& row : rows) {
        // The same rule as in At, so the row with 0 asks for a null time.
        const Time t = row.seconds == 0 ? Time() : Time::TimeSeconds(1e9 + row.seconds);
        const TVector3<double> p = M::Interpolate(a, b, t);
        EXPECT_NEAR(p.x, row.x, 1e-9) << row.seconds;
        EXPECT_NEAR(p.y, row.y, 1e-9) << row.seconds;
        EXPECT_NEAR(p.z, row.z, 1e-9) << row.seconds;
    }
    const TrackPoint sameTime = At(20, 60, 100, 0);
    // Without a time span there is no fraction to work out; the first point wins, even for a time
    // after both.
    EXPECT_EQ(M::Interpolate(a, sameTime, Time::TimeSeconds(1e9 + 100)).x, 10);
    EXPECT_EQ(M::Interpolate(a, sameTime, Time::TimeSeconds(1e9 + 500)).x, 10);
}

TEST(TrackPointMethods, InterpolationTakesTheShortWayRound)
{
    const TrackPoint a = At(179.8, 0, 100);
    const TrackPoint b = At(-179.9, 0, 200);
    const Time middle = Time::TimeSeconds(1e9 + 150);
    // The way from 179.8 to -179.9 is 0.3 degrees east, so its middle is 179.8 + 0.15.
    EXPECT_NEAR(M::Interpolate(a, b, middle).x, 179.95, 1e-9);
    EXPECT_NEAR(M::Interpolate(b, At(179.8, 0, 300), Time::TimeSeconds(1e9 + 250)).x, 179.95, 1e-9);
    // 179.8 + 0.9 * 0.3 = 180.07 lies past the meridian and has to be wrapped to -179.93.
    EXPECT_NEAR(M::Interpolate(a, b, Time::TimeSeconds(1e9 + 190)).x, -179.93, 1e-9);
}
