// The timestamp classes and the walks that rebuild times from distances.
#include <cstring>
#include <random>

#include <gtest/gtest.h>

#include "TrackMaker.h"
#include "app/document/model/FilterReasons.h"
#include "app/document/model/TimeChecker.h"

namespace {

// Points along the equator at the given km (0.009 degrees a km) and seconds (0: no time).
TrackData Along(const std::vector<double>& km, const std::vector<double>& seconds)
{
    // Both lists need the same length, because seconds is indexed by the position in km.
    TrackData data;
    for (size_t i = 0; i < km.size(); ++i)
        data.points.push_back(TrackMaker::Point(km[i] * 0.009, 0, seconds[i]));
    return data;
}

// Seconds after the tracks' base; 0 for no time.
std::vector<double> Seconds(const TrackData& data)
{
    std::vector<double> seconds;
    for (const TrackPoint& point : data.points)
        seconds.push_back(point.time.IsNull() ? 0 : point.time.GetAbsSeconds() - 3.8e9);
    return seconds;
}

// The size check is fatal so that expected is not read past its end. It leaves only this helper;
// the calling test carries on.
void ExpectSeconds(const TrackData& data, const std::vector<double>& expected)
{
    const std::vector<double> seconds = Seconds(data);
    ASSERT_EQ(seconds.size(), expected.size());
    for (size_t i = 0; i < seconds.size(); ++i)
        EXPECT_NEAR(seconds[i], expected[i], 1e-3) << i;
}

}  // namespace

TEST(TimeCheckerWalksTest, ClassesOfTimestamps)
{
    struct Case
    {
        std::vector<double> seconds;
        int timeClass;
        bool reversed;
    };
    // The rows fix which class wins. A complete set of times is ALL_TIMED even when it runs
    // backwards, and so is an empty track. With no time at all it is NONE_TIMED, not ENDS_WRONG. A
    // gap inside counts as GAPS_INSIDE only if the ends are in order: 30, 0, 10 is ENDS_WRONG.
    const Case cases[] = {
        {{}, TimeChecker::ALL_TIMED, false},
        {{10, 20, 30}, TimeChecker::ALL_TIMED, false},
        {{0, 0, 0}, TimeChecker::NONE_TIMED, false},
        {{0, 20, 30}, TimeChecker::ENDS_WRONG, false},
        {{10, 20, 0}, TimeChecker::ENDS_WRONG, false},
        {{10, 0, 30}, TimeChecker::GAPS_INSIDE, false},
        {{30, 20, 10}, TimeChecker::ALL_TIMED, true},
        {{30, 0, 10}, TimeChecker::ENDS_WRONG, true},
        {{10}, TimeChecker::ALL_TIMED, false},
    };
    for (const Case& c : cases) {
        // Every point lies at the same place, so the classes cannot come from distances.
        TrackData data = Along(std::vector<double>(c.seconds.size(), 0), c.seconds);
        const TimeChecker checker(data);
        EXPECT_EQ(checker.GetTimeClass(), c.timeClass) << c.seconds.size();
        EXPECT_EQ(checker.IsReversed(), c.reversed) << c.seconds.size();
    }
}

TEST(TimeCheckerWalksTest, SpreadsTimesByDistanceBetweenKeptEnds)
{
    TrackData data = Along({0, 1, 3, 4}, {100, 150, 160, 400});
    data.points[1].SetFilterReason(FilterReason::WRONG_TIME);
    data.points[2].SetFilterReason(FilterReason::NO_TIME);
    TimeChecker checker(data);
    // Leaves the first and last times and clears the inner ones, which gives RegenerateInterior a
    // gap to fill.
    checker.ClearTimes(TimeChecker::ALL_TIMED);
    checker.RegenerateInterior();
    // The ends are 300 seconds and 4 km apart, so a km takes 75 seconds: 100 + 75 = 175 at km 1
    // and 100 + 225 = 325 at km 3.
    ExpectSeconds(data, {100, 175, 325, 400});
    EXPECT_TRUE(checker.TimesChanged());
    // The rebuilt points lose their time-related filter reasons and are flagged as having an
    // assigned time; the kept ends are not flagged.
    for (int i : {1, 2}) {
        EXPECT_TRUE(data.points[i].IsValid()) << i;
        EXPECT_TRUE(data.points[i].IsInMode(TrackPointStatus::MODE_TIME_ASSIGNED)) << i;
    }
    for (int i : {0, 3})
        EXPECT_FALSE(data.points[i].IsInMode(TrackPointStatus::MODE_TIME_ASSIGNED)) << i;
}

TEST(TimeCheckerWalksTest, SpreadingTheInteriorIsClearingAndRegenerating)
{
    std::mt19937 random(9107);
    TrackData walk;
    walk.points = TrackMaker::RandomWalk(random, 500, 0.1);
    walk.points[40].SetFilterReason(FilterReason::WRONG_TIME);
    walk.points[41].time = Time();
    walk.points[41].SetFilterReason(FilterReason::NO_TIME);
    // Both copies start from the same walk, so a difference can only come from the way the times
    // were rebuilt.
    TrackData spread = walk, stepwise = walk;
    TimeChecker spreading(spread);
    spreading.SpreadInterior();
    TimeChecker clearing(stepwise);
    clearing.ClearTimes(TimeChecker::ALL_TIMED);
    clearing.RegenerateInterior();
    EXPECT_TRUE(spreading.TimesChanged());
    ASSERT_EQ(spread.points.size(), stepwise.points.size());
    for (size_t i = 0; i < spread.points.size(); ++i)
        EXPECT_EQ(std::memcmp(&spread.points[i], &stepwise.points[i], sizeof(TrackPoint)), 0) << i;
}

TEST(TimeCheckerWalksTest, GapsWithoutSpeedStayUntimed)
{
    // Equal and disordered bounds give no speed; a point without fix gains a time but stays
    // filtered; steps shorter than a metre count a metre.
    TrackData data = Along({0, 1, 2, 3, 4, 5, 6, 6, 6}, {100, 0, 100, 0, 90, 0, 200, 0, 300});
    data.points[5].SetFilterReason(FilterReason::NO_GPS);
    TimeChecker checker(data);
    checker.RegenerateInterior();
    ExpectSeconds(data, {100, 0, 100, 0, 90, 145, 200, 250, 300});
    EXPECT_EQ(data.points[5].GetFilterReason(), FilterReason::NO_GPS);
    EXPECT_FALSE(data.points[5].IsValid());
    // Regenerating leaves the unfilled points without a reason of this kind; this call then marks
    // them as having no time.
    checker.MarkTimeErrors();
    EXPECT_EQ(data.points[1].GetFilterReason(), FilterReason::NO_TIME);
    EXPECT_EQ(data.points[3].GetFilterReason(), FilterReason::NO_TIME);
}

TEST(TimeCheckerWalksTest, StartAndEndsAtASpeed)
{
    TrackData none = Along({0, 1, 2, 4}, {0, 0, 0, 0});
    TimeChecker start(none);
    // At a speed of 60 a km takes 60 seconds, so the last step of 2 km adds 120 to 1120.
    start.SetStart(TrackMaker::At(1000), 60);
    ExpectSeconds(none, {1000, 1060, 1120, 1240});

    TrackData ends = Along({0, 1, 2, 3, 4}, {0, 0, 200, 260, 0});
    TimeChecker checker(ends);
    // Works outwards from the nearest timed point: back from 200 to 140 and 80, and on from 260 to
    // 320. The two given times stay.
    checker.ExtrapolateEnds(60);
    ExpectSeconds(ends, {80, 140, 200, 260, 320});

    // A reversed track: the inner times go, the first is cleared, the ends follow the last.
    TrackData reversed = Along({0, 1, 2}, {0, 500, 100});
    TimeChecker clearing(reversed);
    clearing.ClearTimes(TimeChecker::ENDS_WRONG);
    ExpectSeconds(reversed, {0, 0, 100});
    clearing.ExtrapolateEnds(60);
    clearing.RegenerateInterior();
    // Only 100 at km 2 was left, so the times run back 60 seconds a km to 40 and -20. The negative
    // value is just relative to the base and is still a time.
    ExpectSeconds(reversed, {-20, 40, 100});
}
