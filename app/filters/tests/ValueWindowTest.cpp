// The filter by value's window run on rides with fixes thrown off: a time gap starts a new
// comparison, one bad fix costs at most itself, the first fix is tested, and a fix is not
// blamed for the acceleration of the way into a fix that is rejected itself.
#include <gtest/gtest.h>

#include "app/document/model/FilterReasons.h"
#include "app/filters/ParameterFilterImpl.h"
#include "app/filters/PointFilterRun.h"
#include "app/filters/tests/FilterTestPoints.h"

using namespace FilterTestPoints;

namespace {

struct Limit
{
    int kind;
    double threshold;
};

const std::vector<Limit> SPEED = {{FilterReason::HIGH_SPEED, 15}};
const std::vector<Limit> ACCELERATIONS = {{FilterReason::HIGH_FORWARD_ACCEL, 5},
                                          {FilterReason::HIGH_BRAKE_ACCEL, 10},
                                          {FilterReason::HIGH_RADIAL_ACCEL, 10}};

// The points the run marks.
std::vector<int> Marked(const std::vector<TrackPoint>& points, const std::vector<Limit>& limits)
{
    ParameterFilterImpl filter;
    for (const Limit& limit : limits)
        MakeBasicFilter(filter.GetFilters(), 100 + limit.kind, limit.threshold, limit.kind);
    CountingTrack track(points);
    PointFilterRun::Run([&filter](const TrackI& window) { return filter.Test(window); }, track);
    std::vector<int> marked;
    for (int i = 0; i < track.GetPointCount(); ++i) {
        if (!track.GetTrackData().points[i].IsValid())
            marked.push_back(i);
    }
    return marked;
}

// Eastwards at 1.4 m/s, a fix every `seconds`, each off its place by up to 1 m.
std::vector<TrackPoint> Walk(int count, double seconds)
{
    std::vector<TrackPoint> points;
    for (int i = 0; i < count; ++i)
        points.push_back(
            Metres(i * 1.4 * seconds + std::sin(i * 0.7), std::cos(i * 0.9), i * seconds));
    return points;
}

}  // namespace

TEST(ValueWindow, ThrownFixesCostOnlyThemselves)
{
    struct Case
    {
        const char* name;
        std::vector<int> thrown;
        bool run;
    };
    // The first fix was never tested and the fixes after it went instead; the acceleration rows
    // marked the fixes before a thrown one, one after the other.
    const Case cases[] = {{"single", {20}, false},        {"first", {0}, false},
                          {"last", {39}, false},          {"apart", {10, 30}, false},
                          {"first two", {0, 1}, true},    {"pair", {20, 21}, true},
                          {"triple", {20, 21, 22}, true}, {"last two", {38, 39}, true}};
    for (const Case& c : cases) {
        for (double seconds : {1.0, 5.0}) {
            for (const auto* limits : {&SPEED, &ACCELERATIONS}) {
                // Over the spans of a sparse log the accelerations of a run thrown as one stay
                // within the limits once a member has gone: they tell single fixes only.
                if (limits == &ACCELERATIONS && seconds > 1 && c.run)
                    continue;
                // Far enough for the accelerations to tell at 5 s too.
                const double metres = seconds > 1 ? 400 : 50;
                for (int bearing = 0; bearing < 360; bearing += 45) {
                    std::vector<TrackPoint> points = Walk(40, seconds);
                    const double radians = bearing * M_PI / 180;
                    for (int i : c.thrown)
                        Throw(points[i], metres * std::sin(radians), metres * std::cos(radians));
                    EXPECT_EQ(Marked(points, *limits), c.thrown)
                        << c.name << ", " << seconds << " s, "
                        << (limits == &SPEED ? "speed" : "accelerations") << ", " << bearing;
                }
            }
        }
    }
}

TEST(ValueWindow, AJumpCostsAtMostOneFix)
{
    struct Case
    {
        const char* name;
        double gapSeconds;
        std::vector<int> bySpeed, byAccelerations;
    };
    // Every fix after the jump was compared with the last fix before it and marked. Without a
    // gap the fix after the jump is too fast, the fix before it turns too sharply.
    const Case cases[] = {{"switched off for 40 minutes", 2400, {}, {}},
                          {"a pause of three fixes", 3, {30}, {29}},
                          {"no pause", 0, {30}, {29}}};
    for (const Case& c : cases) {
        for (const auto* limits : {&SPEED, &ACCELERATIONS}) {
            std::vector<TrackPoint> points = Walk(60, 1);
            for (size_t i = 30; i < points.size(); ++i) {
                Throw(points[i], 15000, 20000);
                points[i].time += TimeSpan::FromSeconds(c.gapSeconds);
            }
            EXPECT_EQ(Marked(points, *limits), limits == &SPEED ? c.bySpeed : c.byAccelerations)
                << c.name << ", " << (limits == &SPEED ? "speed" : "accelerations");
        }
    }
}
