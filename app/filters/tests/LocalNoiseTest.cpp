// The local-inconsistency filter on walks: receiver noise is never inconsistent, a standing
// receiver's duplicates are the only fixes thinned, and every fix thrown 50 m off is found,
// first and last fixes, pairs and triples included.
#include <algorithm>
#include <iterator>

#include <gtest/gtest.h>

#include "app/document/model/FilterReasons.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/filters/FilterManager.h"
#include "app/filters/LocalKinematics.h"
#include "app/filters/tests/FilterTestPoints.h"
#include "app/filters/tests/SeededWalks.h"

using namespace FilterTestPoints;

namespace {

// The points the filter marks, with their reasons; the index of every point otherwise.
std::vector<std::pair<int, int>> Marked(const std::vector<TrackPoint>& points)
{
    const auto track = boost::make_shared<CountingTrack>(points);
    TrackTreeHolder holder;
    FilterManager(holder).FilterLocalInconsistencies(track, 0);
    std::vector<std::pair<int, int>> marked;
    TrackPoint point;
    for (int i = 0; i < track->GetPointCount(); ++i) {
        if (track->GetPoint(i, point) && !point.IsValid())
            marked.emplace_back(i, point.GetFilterReason());
    }
    return marked;
}

std::vector<int> Indexes(const std::vector<std::pair<int, int>>& marked)
{
    std::vector<int> indexes;
    for (const auto& mark : marked)
        indexes.push_back(mark.first);
    return indexes;
}

// Eastwards at pace m/s, a fix every `seconds`, each fix off its place by up to 4 m along a
// pattern that wanders as a receiver's error does.
std::vector<TrackPoint> NoisyWalk(int count, double pace, double seconds)
{
    std::vector<TrackPoint> points;
    for (int i = 0; i < count; ++i) {
        const double east = 3 * std::sin(i * 0.37) + 1 * std::cos(i * 1.3);
        const double north = 3 * std::cos(i * 0.23) + 1 * std::sin(i * 1.7);
        points.push_back(Metres(i * pace * seconds + east, north, i * seconds));
    }
    return points;
}

}  // namespace

TEST(LocalNoise, WalksWithReceiverNoiseKeepEveryFix)
{
    struct Case
    {
        const char* name;
        double pace, seconds;
    };
    // The walks of every pace at every logging interval marked a fifth to two thirds of their
    // fixes when the score had no metres in it; the stroll was thinned as too close.
    const Case cases[] = {{"walk, 1 s", 1.4, 1},
                          {"walk, 5 s", 1.4, 5},
                          {"stroll, 1 s", 0.5, 1},
                          {"stroll, 5 s", 0.5, 5},
                          {"crawl, 1 s", 0.3, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(Indexes(Marked(NoisyWalk(120, c.pace, c.seconds))), std::vector<int>()) << c.name;
}

TEST(LocalNoise, SeededWalksKeepAllButAStandingReceiversDuplicates)
{
    for (double seconds : {1.0, 5.0}) {
        for (bool stops : {false, true}) {
            SeededWalks::Options options;
            options.secondsPerFix = seconds;
            options.count = 1200;
            options.stops = stops;
            const auto marked = Marked(SeededWalks::Walk(7, options));
            if (!stops) {
                EXPECT_TRUE(marked.empty()) << seconds << " s, " << marked.size() << " marked";
            }
            for (const auto& mark : marked)
                EXPECT_EQ(mark.second, FilterReason::TOO_CLOSE) << seconds << " s, " << mark.first;
        }
    }
}

TEST(LocalNoise, HdopWidensTheNoise)
{
    struct Case
    {
        double metresOff;
        double hdop;  // 0: none
        bool marked;
    };
    const Case cases[] = {{12, 0, true}, {12, 1, true}, {12, 3, false}, {40, 5, true}};
    for (const Case& c : cases) {
        std::vector<TrackPoint> points = Line(60, 5);
        Throw(points[30], 0, c.metresOff);
        if (c.hdop > 0) {
            for (TrackPoint& point : points)
                point.SetHdop(c.hdop);
        }
        const std::vector<int> expected = c.marked ? std::vector<int>{30} : std::vector<int>();
        EXPECT_EQ(Indexes(Marked(points)), expected) << c.metresOff << " m, HDOP " << c.hdop;
    }
}

TEST(LocalNoise, ThrownFixesAreFound)
{
    struct Case
    {
        const char* name;
        std::vector<int> thrown;
    };
    // The last fix was kept while the fixes before it were marked one by one; runs of two or
    // three and first fixes of a sparse log were kept.
    const Case cases[] = {{"single", {50}},         {"first", {0}},
                          {"last", {99}},           {"pair", {40, 41}},
                          {"triple", {60, 61, 62}}, {"first and last", {0, 99}}};
    for (const Case& c : cases) {
        for (double seconds : {1.0, 5.0}) {
            std::vector<TrackPoint> points = NoisyWalk(100, 1.4, seconds);
            for (int i : c.thrown)
                Throw(points[i], 30, -40);
            const std::vector<int> marked = Indexes(Marked(points));
            std::vector<int> others;
            std::set_difference(marked.begin(), marked.end(), c.thrown.begin(), c.thrown.end(),
                                std::back_inserter(others));
            EXPECT_EQ(marked.size() - others.size(), c.thrown.size()) << c.name << ", " << seconds;
            // A run thrown as one in a sparse log leaves the fixes just after it without a
            // prediction made of good fixes only: up to one fewer than the run may go with it.
            const size_t allowed = seconds > 1 ? c.thrown.size() - 1 : 0;
            EXPECT_LE(others.size(), allowed) << c.name << ", " << seconds << " s";
            for (int other : others)
                EXPECT_LE(other - c.thrown.back(), 2) << c.name << ", " << seconds << " s";
        }
    }
}

TEST(LocalKinematics, ThinningTakesOnlyAStandingReceiversDuplicates)
{
    struct Case
    {
        const char* name;
        double pace;  // m/s, a fix a second
        std::vector<int> kept;
    };
    // Within a metre of each other for ten seconds; at a slow pace the fix after the next lies
    // within a metre too, but the walk leaves that circle within seconds.
    const Case cases[] = {{"standing", 0.02, {0, 9}}, {"slow walk", 0.47, {}}};
    for (const Case& c : cases) {
        std::vector<PointRecord> records;
        for (int i = 0; i < 10; ++i)
            records.push_back(Record(i * c.pace, 0, i, i));
        LocalFilterSet set = SetOf(records);
        LocalKinematics::ThinTooClose(set, 0.001);
        std::vector<int> kept;
        for (const PointRecord& record : set.records)
            kept.push_back(record.index);
        const std::vector<int> expected =
            c.kept.empty() ? std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9} : c.kept;
        EXPECT_EQ(kept, expected) << c.name;
    }
}
