/*
 * Runs a GPS plausibility filter over hand-made fixes and checks both its verdict and the history
 * it keeps. A call on the filter judges one fix against those accepted before, so the order of
 * calls matters and table rows start from a new filter. Positions are built by moving a known
 * number of metres north of a base point, which makes distance, time and therefore speed easy to
 * work out. The distance formula is also tested alone, where rounding is most awkward.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "external/math/TMath.h"
#include "gps/GpsFilter.h"

namespace {

// Degrees of latitude for a move of so many metres north.
double North(double metres)
{
    // Arc length over radius is the angle in radians. This holds for moves along a meridian only;
    // the same angle in longitude would be a shorter distance at this latitude.
    return metres / GpsFilter::EARTH_RADIUS * TMath<double>::RAD_TO_DEG;
}

GpsFixData Fix(double lat, double lon, double time, double speed = 10, bool valid = true)
{
    GpsFixData fix;
    fix.flags = NmeaData::POSITION | NmeaData::TIME | NmeaData::SPEED | NmeaData::STATUS_VALID;
    fix.latitude = lat;
    fix.longitude = lon;
    fix.time = time;
    fix.speed = speed;
    fix.statusValid = valid;
    return fix;
}

const double kLat = 48.1;
const double kLon = 11.5;

struct Row
{
    const char* name;
    std::vector<GpsFixData> before;  // fed first, each must be kept
    GpsFixData fix;
    bool kept;
    size_t historyAfter;
};

}  // namespace

TEST(GpsFilter, CasesInOrder)
{
    GpsFixData noPosition = Fix(kLat, kLon, 100);
    noPosition.flags &= ~NmeaData::POSITION;
    const GpsFixData first = Fix(kLat, kLon, 100);
    // 2 m in 1 s is 7.2 km/h. The same move is kept when a speed of 10 is reported, so only the
    // cleared SPEED bit makes the difference, although the speed field still holds 10.
    GpsFixData noSpeed = Fix(kLat + North(2), kLon, 101, 10);
    noSpeed.flags &= ~NmeaData::SPEED;
    // Computed and reported speed are tested separately: 300 m in 1 s is 1080 km/h and fails
    // despite a reported 10, while 901 reported fails although 10 m in 1 s is only 36 km/h. The
    // fix that goes back in time empties the history and is not stored itself, hence 0 and not 1.
    const Row rows[] = {
        {"origin refused though valid", {}, Fix(0, 0, 100), false, 0},
        {"no position bit", {}, noPosition, false, 0},
        {"first fix invalid", {}, Fix(kLat, kLon, 100, 10, false), false, 0},
        {"first fix valid, no speed test", {}, Fix(kLat, kLon, 100, 5000), true, 1},
        {"10 m in 1 s", {first}, Fix(kLat + North(10), kLon, 101), true, 2},
        {"2 m in 2 s at 0.5 km/h", {first}, Fix(kLat + North(2), kLon, 102, 0.5), false, 1},
        {"6 m in 2 s at 0.5 km/h", {first}, Fix(kLat + North(6), kLon, 102, 0.5), true, 2},
        {"2 m in 1 s at 10 km/h", {first}, Fix(kLat + North(2), kLon, 101, 10), true, 2},
        {"2 m in 1 s without a reported speed", {first}, noSpeed, false, 1},
        {"300 m in 1 s", {first}, Fix(kLat + North(300), kLon, 101), false, 1},
        {"reported speed above the limit",
         {first},
         Fix(kLat + North(10), kLon, 101, 901),
         false,
         1},
        {"same place later", {first}, Fix(kLat, kLon, 110), false, 1},
        {"same time elsewhere", {first}, Fix(kLat + North(10), kLon, 100), false, 1},
        {"earlier time of day resets",
         {first, Fix(kLat + North(10), kLon, 101)},
         Fix(kLat + North(20), kLon, 50),
         false,
         0},
        // Nearly opposite points: rounding once made the distance NaN, which passed every test.
        {"near-antipodal jump", {Fix(1.61, -179, 100)}, Fix(-1.61, 0.9999999, 101), false, 1},
        {"invalid status after the first fix is judged by motion",
         {first},
         Fix(kLat + North(10), kLon, 101, 10, false),
         true,
         2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GpsFilter filter;
        for (const GpsFixData& fix : row.before)
            ASSERT_TRUE(filter(fix));
        EXPECT_EQ(filter(row.fix), row.kept);
        EXPECT_EQ(filter.GetHistory().size(), row.historyAfter);
    }
}

TEST(GpsFilter, HistoryKeepsTheNewestTen)
{
    GpsFilter filter;
    // Eleven fixes at times 100 to 110, one more than the history holds, so the one at 100 drops
    // out.
    for (int i = 0; i < 11; ++i)
        ASSERT_TRUE(filter(Fix(kLat + North(10 * i), kLon, 100 + i)));
    ASSERT_EQ(filter.GetHistory().size(), 10u);
    EXPECT_EQ(filter.GetHistory().front().time, 101);
    EXPECT_EQ(filter.GetHistory().back().time, 110);
    filter.Reset();
    EXPECT_TRUE(filter.GetHistory().empty());
    // An invalid status is refused here as for a first fix, so Reset restores the starting state.
    EXPECT_FALSE(filter(Fix(kLat, kLon, 200, 10, false)));
}

TEST(GpsFilter, DistanceIsFiniteForOppositePoints)
{
    // Without clamping, the haversine of these two comes out a little above 1.
    const double d = GpsFilter::Distance(-1.61, 0.9999999, 1.61, -179);
    EXPECT_TRUE(std::isfinite(d));
    EXPECT_NEAR(d, TMath<double>::PI * GpsFilter::EARTH_RADIUS, 1);
    EXPECT_NEAR(GpsFilter::Distance(kLat, kLon, kLat + 1, kLon), 111194.9, 0.1);
}
