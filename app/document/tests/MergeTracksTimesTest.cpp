// The times of a merge given one by one: against sorting every valid, timed point's time.
#include "app/document/treecommands/MergeTracksTimes.h"

#include <algorithm>
#include <random>

#include <gtest/gtest.h>

namespace {

// Whole seconds, often repeated within and across segments; some segments run out of order,
// some points are filtered out or have no time.
std::vector<TrackPoint> RandomSegment(std::mt19937& random)
{
    std::uniform_int_distribution<int> count(1, 30), step(0, 3), chance(0, 99), start(1, 60);
    std::vector<TrackPoint> points;
    double seconds = start(random);
    const int n = count(random);
    for (int i = 0; i < n; ++i) {
        seconds += step(random);
        points.emplace_back(TVector3<double>(11, 48, 0), Time::TimeSeconds(seconds));
        const int roll = chance(random);
        if (roll < 10)
            points.back().SetFilterReason(11);
        else if (roll < 15)
            points.back().time = Time();
    }
    if (chance(random) < 30)
        std::shuffle(points.begin(), points.end(), random);
    return points;
}

std::vector<double> SortedTimes(const std::vector<std::vector<TrackPoint>>& segments)
{
    std::vector<double> times;
    for (const std::vector<TrackPoint>& points : segments) {
        for (const TrackPoint& p : points) {
            if (p.IsValid() && !p.time.IsNull())
                times.push_back(p.time.GetAbsSeconds());
        }
    }
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    return times;
}

TEST(MergeTracksTimesTest, GivesEveryValidTimeOnceInOrder)
{
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        std::vector<std::vector<TrackPoint>> segments(
            std::uniform_int_distribution<int>(1, 8)(random));
        for (std::vector<TrackPoint>& points : segments)
            points = RandomSegment(random);
        MergeTracksTimes times;
        for (const std::vector<TrackPoint>& points : segments) {
            // From the first to the last valid point, as a merge asks.
            const auto valid = [](const TrackPoint& p) { return p.IsValid(); };
            const auto first = std::find_if(points.begin(), points.end(), valid);
            if (first == points.end())
                continue;
            const auto last = std::find_if(points.rbegin(), points.rend(), valid);
            times.Add(points, static_cast<int>(first - points.begin()),
                      static_cast<int>(points.rend() - last - 1));
        }
        std::vector<double> got;
        Time t;
        for (MergeTracksTimes::Step step; (step = times.Next(t)) != MergeTracksTimes::END;) {
            if (step == MergeTracksTimes::START_OVER)
                got.clear();
            else
                got.push_back(t.GetAbsSeconds());
        }
        EXPECT_EQ(got, SortedTimes(segments));
    }
}

}  // namespace
