/*
 * Checks the values calculated for a track's points, such as legs, speeds, accelerations and
 * distances, with the track's length and boxes, and the joining of several tracks into a
 * composite. Calculated builds points, navigator and calculation in that order, and the three
 * share the same points. A test that edits the points therefore rebuilds the navigator first and
 * recalculates after it. Expected values are worked out by hand along the equator or asked of
 * TrackPointMethods point by point.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "TrackMaker.h"
#include "app/document/bus/FrameTick.h"
#include "app/document/model/CalcDataGeneralX.h"
#include "app/document/model/CalculatedData.h"
#include "app/document/model/TrackPtNav.h"
#include "trackbase/TrackPointMethods.h"

namespace {

using TrackMaker::Point;

// A track's points with their navigator and calculated values.
struct Calculated
{
    // The initialisers run in the order the members are declared below: the navigator takes the
    // finished data, and the calculation takes both. Moving a member would make another one read a
    // pointer that is not built yet.
    explicit Calculated(const std::vector<TrackPoint>& points)
        : data(TrackMaker::Data(points)),
          nav(boost::make_shared<TrackPtNav>(data)),
          calc(boost::make_shared<CalculatedData>(nav, data))
    {}

    boost::shared_ptr<TrackData> data;
    boost::shared_ptr<TrackPtNav> nav;
    boost::shared_ptr<CalculatedData> calc;
};

// Kilometres per degree and metres per thousandth of a degree are the same number: 111.111 km
// becomes 111.111 m.
constexpr double METRES_PER_MILLIDEGREE = TrackPointMethods::KM_PER_DEGREE;

// Along the equator, a thousandth of a degree (111.111 m) every 10 s is 40 km/h.
std::vector<TrackPoint> AroundAFilteredPoint()
{
    // The filtered third point lies half a step along the line and a whole step off it, so a leg
    // that wrongly ran through it would differ clearly from a straight one.
    return {Point(0, 0, 10), Point(0.001, 0, 20), Point(0.0015, 0.001, 30, false),
            Point(0.002, 0, 40), Point(0.003, 0, 50)};
}

}  // namespace

TEST(CalculatedData, ValidPointsSkipAFilteredNeighbourWhichMeasuresFromItsOwn)
{
    Calculated track(AroundAFilteredPoint());
    const double m = METRES_PER_MILLIDEGREE;
    // On the equator a step north is as long as a step east, so Pythagoras holds: 1.118 steps,
    // about 124.2 m.
    const double offLine = std::hypot(0.5, 1.0) * m;
    struct Row
    {
        int index;
        double leg;
        double speed;
        double heading;
        double fromStart;
    };
    // A filtered point measures from the point directly before it. 124.2 m in 10 s is about 44.7
    // km/h, and the factor 0.36 is 3.6 / 10. The heading counts clockwise from north, so half a
    // step east and one north give about 26.6 degrees. The distance from the start stays 0.
    const Row rows[] = {
        {0, 0, 0, 0, 0},
        {1, m, 40, 90, m},
        {2, offLine, offLine * 0.36, std::atan2(0.5, 1.0) * 180 / M_PI, 0},
        {3, m, 20, 90, 2 * m},  // from point 1 over 20 s
        {4, m, 40, 90, 3 * m},
    };
    for (const Row& row : rows) {
        const CalcTrackParams params = track.calc->GetParams(row.index);
        EXPECT_NEAR(params.legLength, row.leg, 1e-6) << row.index;
        EXPECT_NEAR(params.speed, row.speed, 1e-3) << row.index;
        EXPECT_NEAR(params.heading, row.heading, 1e-3) << row.index;
        EXPECT_NEAR(params.distanceFromStart, row.fromStart, 1e-6) << row.index;
    }
    // From 20 km/h into 40 km/h over half of the 30 s from point 1 to point 4.
    EXPECT_NEAR(track.calc->GetParams(3).acceleration, (40 - 20) / 3.6 / 15, 1e-5);
    EXPECT_EQ(track.calc->GetParams(0).acceleration, 0);  // no point before
    EXPECT_EQ(track.calc->GetParams(4).acceleration, 0);  // no point after
    EXPECT_NEAR(track.calc->GetLength(), 3 * m, 1e-6);
    // The filtered point's 44.7 km/h does not count, or the maximum would be above 40.
    EXPECT_NEAR(track.calc->GetMaxSpeed(), 40, 1e-3);
    const TrackBox valid = track.calc->GetValidBox();
    EXPECT_EQ(valid.min.x, 0);
    EXPECT_EQ(valid.max.x, 0.003);
    EXPECT_EQ(valid.max.y, 0);
    const TrackBox filtered = track.calc->GetFilteredBox();
    EXPECT_EQ(filtered.min.x, 0.0015);
    EXPECT_EQ(filtered.max.y, 0.001);
}

// The first valid point has nothing to measure from, even when a filtered one precedes it. The
// spike lies degrees away, so a leg from it would add about 400 km.
TEST(CalculatedData, ALeadingFilteredSpikeAddsNoLength)
{
    std::vector<TrackPoint> clean = AroundAFilteredPoint();
    std::vector<TrackPoint> spiked = clean;
    spiked.insert(spiked.begin(), Point(3, 2, 5, false, 900));
    Calculated withSpike(spiked);
    Calculated without(clean);
    EXPECT_DOUBLE_EQ(withSpike.calc->GetLength(), without.calc->GetLength());
    const CalcTrackParams first = withSpike.calc->GetParams(1);
    EXPECT_EQ(first.legLength, 0);
    EXPECT_EQ(first.legLengthSpace, 0);
    EXPECT_EQ(first.heading, 0);
    EXPECT_EQ(first.speed, 0);
    EXPECT_EQ(withSpike.calc->GetParams(0).distanceFromStart, 0);
}

// A leg of no duration has a length but no defined speed, so its speed is 0 and not the infinity a
// division would give.
TEST(CalculatedData, AStepWithoutTimeGivesNoSpeedOrAcceleration)
{
    // A logger of whole seconds: the third fix shares its second with the second one.
    Calculated track({Point(0, 0, 10), Point(0.001, 0, 20), Point(0.002, 0, 20),
                      Point(0.003, 0, 30), Point(0.004, 0, 40)});
    EXPECT_NEAR(track.calc->GetParams(1).speed, 40, 1e-3);
    EXPECT_EQ(track.calc->GetParams(2).speed, 0);
    EXPECT_NEAR(track.calc->GetParams(2).legLength, METRES_PER_MILLIDEGREE, 1e-6);
    // Points 1 and 2 each touch the leg without time and so get no acceleration. Point 3 has 40
    // km/h on both sides along a straight line, which is a true zero.
    for (int i : {1, 2, 3}) {
        const CalcTrackParams params = track.calc->GetParams(i);
        EXPECT_EQ(params.acceleration, 0) << i;
        EXPECT_EQ(params.accelerationSize, 0) << i;
        EXPECT_EQ(params.accelerationTang, 0) << i;
        EXPECT_EQ(params.accelerationNorm, 0) << i;
    }
    EXPECT_NEAR(track.calc->GetMaxSpeed(), 40, 1e-3);
}

// A point without elevation is not at 0 m: its legs are level, and it widens neither box's
// elevations (a track without any keeps them empty).
TEST(CalculatedData, APointWithoutElevationClimbsNowhere)
{
    // Taken as 0 m, the missing elevation of point 1 would be a drop of 500 m and turn its leg of
    // 111 m into one of about 512 m.
    std::vector<TrackPoint> points = {Point(0, 0, 0, true, 500), Point(0.001, 0, 10),
                                      Point(0.002, 0, 20, true, 530), Point(0.003, 0, 30, false)};
    points[1].ClearElevation();
    points[3].ClearElevation();
    Calculated track(points);
    const double m = METRES_PER_MILLIDEGREE;
    EXPECT_NEAR(track.calc->GetParams(1).legLengthSpace, m, 1e-6);
    EXPECT_NEAR(track.calc->GetParams(2).legLengthSpace, m, 1e-6);
    EXPECT_NEAR(track.calc->GetParams(3).legLengthSpace, m, 1e-6);
    EXPECT_EQ(track.calc->GetValidBox().min.z, 500);
    EXPECT_EQ(track.calc->GetValidBox().max.z, 530);
    EXPECT_EQ(track.calc->GetFilteredBox().min.x, 0.003);
    // The negated comparison holds for a reversed range and for NaN alike.
    EXPECT_FALSE(track.calc->GetFilteredBox().min.z <= track.calc->GetFilteredBox().max.z);
}

TEST(CalculatedData, OnePointAndNoPoints)
{
    Calculated one({Point(5, 5, 10, true, 100)});
    const CalcTrackParams params = one.calc->GetParams(0);
    EXPECT_EQ(params.legLength, 0);
    EXPECT_EQ(params.speed, 0);
    EXPECT_EQ(params.acceleration, 0);
    EXPECT_EQ(params.accelerationSize, 0);
    EXPECT_EQ(one.calc->GetLength(), 0);
    EXPECT_EQ(one.calc->GetValidBox().min.z, 100);

    // Emptied, the track forgets its old records and boxes.
    one.data->points.clear();
    // The calculation works with this navigator, so the navigator has to learn of the removed
    // points first.
    one.nav->Rebuild();
    one.calc->RecalculateAll();
    EXPECT_EQ(one.calc->GetParams(0).legLength, 0);
    EXPECT_TRUE(one.calc->GetValidBox().IsEmpty());
    EXPECT_EQ(one.calc->GetLength(), 0);
}

namespace {

// The values of one point asked one by one of TrackPointMethods.
CalcTrackParams ByMethods(const std::vector<TrackPoint>& points, int previous, int i, int next)
{
    using M = TrackPointMethods;
    CalcTrackParams params;
    const TrackPoint& a = points[previous];
    const TrackPoint& b = points[i];
    params.legLength = M::GetRoughDist(a, b) * 1000;
    params.speed = static_cast<float>(M::GetSpeed(a, b));
    params.heading = static_cast<float>(M::GetHeading(a, b));
    if (next >= 0) {
        const TrackPoint& c = points[next];
        params.acceleration = static_cast<float>(M::GetAccel(a, b, c));
        params.accelerationSize = static_cast<float>(M::GetAccelV(a, b, c).Length());
        params.accelerationTang = static_cast<float>(M::GetAccelTang(a, b, c));
        params.accelerationNorm = static_cast<float>(M::GetAccelNorm(a, b, c));
    }
    return params;
}

// Allows a relative error of 1e-5 on top of a fixed 1e-6. The fixed part leaves room where 0 is
// expected, and the relative one grows with the value: 1000 allows about 0.01.
void ExpectClose(double actual, double expected, const char* what, int i)
{
    EXPECT_NEAR(actual, expected, 1e-6 + std::abs(expected) * 1e-5) << what << " at " << i;
}

}  // namespace

// The calculation measures each leg once; it must give what the point methods give per call.
TEST(CalculatedData, MatchesThePointMethodsAskedPointByPoint)
{
    std::mt19937 random(8122);
    const std::vector<TrackPoint> points = TrackMaker::RandomWalk(random, 400, 0.3);
    Calculated track(points);
    const int n = static_cast<int>(points.size());
    int previousValid = -1;
    double distance = 0;
    for (int i = 0; i < n; ++i) {
        // A filtered point measures from its direct neighbours, valid or not. The first point
        // measures from itself, which makes its leg 0.
        int previous = std::max(i - 1, 0);
        int next = i + 1 < n ? i + 1 : -1;
        if (points[i].IsValid()) {
            // A valid point looks past filtered ones on both sides: if points 2 and 3 are
            // filtered, point 4 measures from point 1.
            previous = previousValid >= 0 ? previousValid : i;
            next = track.nav->GetNext(i, TrackPtNavI::VALID);
            if (previousValid < 0)
                next = -1;  // nothing before it: no accelerations
        } else if (i == 0) {
            next = -1;
        }
        const CalcTrackParams expected = ByMethods(points, previous, i, next);
        const CalcTrackParams actual = track.calc->GetParams(i);
        ExpectClose(actual.legLength, expected.legLength, "leg", i);
        ExpectClose(actual.speed, expected.speed, "speed", i);
        ExpectClose(actual.heading, expected.heading, "heading", i);
        ExpectClose(actual.acceleration, expected.acceleration, "acceleration", i);
        ExpectClose(actual.accelerationSize, expected.accelerationSize, "size", i);
        ExpectClose(actual.accelerationTang, expected.accelerationTang, "tangential", i);
        ExpectClose(actual.accelerationNorm, expected.accelerationNorm, "normal", i);
        // legLengthSpace is the slanted leg, with the flat leg and the climb at a right angle: 30
        // m of flat and 40 m of climb give 50 m.
        const double climb = points[i].position.z - points[previous].position.z;
        ExpectClose(actual.legLengthSpace, std::hypot(expected.legLength, climb), "space", i);
        if (points[i].IsValid()) {
            distance += actual.legLength;
            previousValid = i;
        }
        ExpectClose(actual.distanceFromStart, points[i].IsValid() ? distance : 0, "from start", i);
    }
    ExpectClose(track.calc->GetLength(), distance, "length", n);
}

// A partial recalculation updates the records at once but leaves the length and the boxes until
// two frame ticks have passed since the last request.
TEST(CalculatedData, APartialRecalculationCompletesTwoTicksAfterTheLastOne)
{
    Calculated track(AroundAFilteredPoint());
    const double m = METRES_PER_MILLIDEGREE;
    const double offLine = std::hypot(0.5, 1.0) * m;
    const double before = track.calc->GetLength();
    track.data->points[2].SetValid();
    // Point 2 is now a neighbour of valid points, which the navigator must know before their
    // records are recalculated.
    track.nav->Rebuild();
    // The range covers the point and the neighbours around it. Asking twice does not queue a
    // second wait: two ticks are pending, not four.
    track.calc->Recalculate(1, 3);
    track.calc->Recalculate(1, 3);
    // The records are fresh at once: point 3 now measures from point 2.
    EXPECT_NEAR(track.calc->GetParams(3).legLength, offLine, 1e-6);
    for (int tick = 0; tick < 2; ++tick) {
        EXPECT_EQ(track.calc->GetLength(), before) << tick;
        EXPECT_EQ(track.calc->GetFilteredBox().min.x, 0.0015) << tick;
        EXPECT_EQ(track.calc->GetValidBox().max.y, 0) << tick;
        EXPECT_EQ(track.calc->GetPendingTicks(), 2 - tick);
        FireFrameTick();
    }
    EXPECT_EQ(track.calc->GetPendingTicks(), 0);
    // The way now leads over point 2: 111.1 + 124.2 + 124.2 + 111.1, about 470.7 m instead of
    // 333.3 m.
    EXPECT_NEAR(track.calc->GetLength(), 2 * m + 2 * offLine, 1e-6);
    EXPECT_TRUE(track.calc->GetFilteredBox().IsEmpty());
    EXPECT_EQ(track.calc->GetValidBox().max.y, 0.001);
    FireFrameTick();
    EXPECT_NEAR(track.calc->GetLength(), 2 * m + 2 * offLine, 1e-6);
}

TEST(CalculatedData, ABlockOfRecordsOnlyWithinTheTrack)
{
    std::mt19937 random(7);
    Calculated ten(TrackMaker::RandomWalk(random, 10, 0));
    const CalcTrackParams* block = ten.calc->GetParamsBlock(2, 9);
    ASSERT_NE(block, nullptr);
    for (int i = 2; i <= 9; ++i)
        EXPECT_EQ(block[i - 2].distanceFromStart, ten.calc->GetParams(i).distanceFromStart) << i;
    // A start before the track, a reversed range, and an end one past the last index, 9.
    for (const auto& [first, last] : {std::pair{-1, 3}, {3, 2}, {5, 10}})
        EXPECT_EQ(ten.calc->GetParamsBlock(first, last), nullptr) << first << " " << last;
}

TEST(CalcDataGeneralX, MembersOfTenAndFivePoints)
{
    std::mt19937 random(12);
    Calculated ten(TrackMaker::RandomWalk(random, 10, 0));
    Calculated five(TrackMaker::RandomWalk(random, 5, 0));
    CalcDataGeneralX composite;
    composite.AddMember(ten.calc.get(), 10);
    composite.AddMember(five.calc.get(), 5);
    // Index 12 passes the ten points of the first member and lands on point 2 of the second. Only
    // its distance from the start changes, by the whole length of the member before.
    const CalcTrackParams at12 = composite.GetParams(12);
    const CalcTrackParams own = five.calc->GetParams(2);
    EXPECT_EQ(at12.legLength, own.legLength);
    EXPECT_EQ(at12.speed, own.speed);
    EXPECT_DOUBLE_EQ(at12.distanceFromStart, own.distanceFromStart + ten.calc->GetLength());
    EXPECT_DOUBLE_EQ(composite.GetParams(3).distanceFromStart,
                     ten.calc->GetParams(3).distanceFromStart);
    // A composite's records lie in its members: it gives no block.
    EXPECT_EQ(composite.GetParamsBlock(0, 3), nullptr);
    // The members hold 15 points together, so 14 is the last index and 15 already lies outside.
    for (int outside : {15, 16, -1}) {
        const CalcTrackParams zero = composite.GetParams(outside);
        EXPECT_EQ(zero.legLength, 0) << outside;
        EXPECT_EQ(zero.distanceFromStart, 0) << outside;
    }
    EXPECT_DOUBLE_EQ(composite.GetLength(), ten.calc->GetLength() + five.calc->GetLength());
    EXPECT_EQ(composite.GetMaxSpeed(), std::max(ten.calc->GetMaxSpeed(), five.calc->GetMaxSpeed()));
}

TEST(CalcDataGeneralX, AMemberWithoutValidPointsLeavesTheBoxAsItIs)
{
    Calculated valid({Point(1, 2, 10, true, 3), Point(4, 5, 20, true, 6)});
    // Its only point is filtered and lies far below the others on each axis, so a leak into the
    // valid box would show in the minima.
    Calculated filtered({Point(-50, -60, 10, false, -70)});
    CalcDataGeneralX composite;
    EXPECT_TRUE(composite.GetValidBox().IsEmpty());
    composite.AddMember(filtered.calc.get(), 1);
    EXPECT_TRUE(filtered.calc->GetValidBox().IsEmpty());
    EXPECT_TRUE(composite.GetValidBox().IsEmpty());
    composite.AddMember(valid.calc.get(), 2);
    const TrackBox box = composite.GetValidBox();
    EXPECT_EQ(box.min.x, 1);
    EXPECT_EQ(box.min.y, 2);
    EXPECT_EQ(box.min.z, 3);
    EXPECT_EQ(box.max.x, 4);
    EXPECT_EQ(box.max.y, 5);
    EXPECT_EQ(box.max.z, 6);
    EXPECT_EQ(composite.GetFilteredBox().min.z, -70);
    composite.Clear();
    EXPECT_TRUE(composite.GetValidBox().IsEmpty());
    EXPECT_EQ(composite.GetLength(), 0);
}

TEST(UniteBoundingBoxes, EmptyBoxesAndNaNChangeNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const TrackBox box{{1, 2, 3}, {4, 5, 6}};
    struct Row
    {
        const char* what;
        TrackBox accumulated;
        TrackBox other;
        TrackBox expected;
    };
    // Each coordinate is joined on its own. In the NaN row x and z stay as they were, while y
    // widens from 2..5 to 0..9. In the last row 2.5 lies inside the old range and leaves the
    // minimum at 2.
    const Row rows[] = {
        {"empty into a box", box, TrackBox(), box},
        {"a box into empty", TrackBox(), box, box},
        {"NaN into a box", box, TrackBox{{nan, 0, nan}, {nan, 9, nan}}, {{1, 0, 3}, {4, 9, 6}}},
        {"wider", box, TrackBox{{0, 2.5, -1}, {4, 5, 7}}, {{0, 2, -1}, {4, 5, 7}}},
    };
    for (const Row& row : rows) {
        TrackBox united = row.accumulated;
        UniteBoundingBoxes(united, row.other);
        EXPECT_EQ(united.min.x, row.expected.min.x) << row.what;
        EXPECT_EQ(united.min.y, row.expected.min.y) << row.what;
        EXPECT_EQ(united.min.z, row.expected.min.z) << row.what;
        EXPECT_EQ(united.max.x, row.expected.max.x) << row.what;
        EXPECT_EQ(united.max.y, row.expected.max.y) << row.what;
        EXPECT_EQ(united.max.z, row.expected.max.z) << row.what;
    }
    // A NaN already in the accumulated box is kept, because a comparison with NaN is false; the
    // other coordinates still widen.
    TrackBox withNaN{{nan, 2, 3}, {4, 5, 6}};
    UniteBoundingBoxes(withNaN, TrackBox{{0, 0, 0}, {9, 9, 9}});
    EXPECT_TRUE(std::isnan(withNaN.min.x));
    EXPECT_EQ(withNaN.min.y, 0);
}
