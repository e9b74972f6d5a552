#include "app/filters/SpikeFilter.h"

#include <gtest/gtest.h>

#include "app/document/model/FilterReasons.h"
#include "app/filters/tests/FilterTestPoints.h"

using namespace FilterTestPoints;

TEST(SpikeFilter, TestByTable)
{
    struct Row
    {
        const char* name;
        TrackPoint p1, p2, p3;
        bool staysValid;
        int reason;
    };
    const Row rows[] = {
        // 12 km out from two points 0.5 km apart, legs of 10 minutes.
        {"north", Metres(-250, 0, 0), Metres(0, 12000, 600), Metres(250, 0, 1200), false, 10},
        // Its two headings lie on either side of north.
        {"south", Metres(-250, 0, 0), Metres(0, -12000, 600), Metres(250, 0, 1200), false, 10},
        {"east", Metres(0, -250, 0), Metres(12000, 0, 600), Metres(0, 250, 1200), false, 10},
        {"west", Metres(0, -250, 0), Metres(-12000, 0, 600), Metres(0, 250, 1200), false, 10},
        // Legs over half an hour: marked long, and so no neighbour for the points around.
        {"slow", Metres(-250, 0, 0), Metres(0, 12000, 2000), Metres(250, 0, 4000), false, 9},
        {"first leg under 1 m", Metres(0, 0, 0), Metres(0.5, 0, 1), Metres(0, 0, 2), true, 0},
        // Stop jitter of 5 cm that happens to point back the way the walk came.
        {"second leg under 1 m", Metres(0, 0, 0), Metres(2, 0, 1), Metres(1.95, 0.005, 2), true, 0},
        {"way on", Metres(0, 0, 0), Metres(5, 0, 1), Metres(10, 0, 2), true, 0},
        // 90 degrees at 18 km/h, where the limit is about 15 degrees.
        {"corner", Metres(0, 0, 0), Metres(5, 0, 1), Metres(5, 5, 2), true, 0},
        // Back the way it came, at walking pace: 8 degrees at rest are more than 2.
        {"turn back", Metres(0, 0, 0), Metres(5, 0, 10), Metres(0.2, 0.1, 20), false, 10},
        // The point before a spike thrown back: it turns back as sharply, but its own leg is
        // short beside the way on to the spike.
        {"before a spike", Metres(0, 0, 0), Metres(5, 0, 1), Metres(-290, 10, 2), true, 0},
        // Three fixes in one whole second: no speed, so the limit is that at rest.
        {"one second", Metres(0, 0, 1), Metres(5, 0, 1), Metres(0.5, 1, 1), true, 0},
    };
    for (const Row& row : rows) {
        TrackPoint p2 = row.p2;
        EXPECT_EQ(SpikeFilter::Test(row.p1, p2, row.p3), row.staysValid) << row.name;
        EXPECT_EQ(p2.GetFilterReason(), row.reason) << row.name;
        EXPECT_EQ(p2.IsValid(), row.reason == 0) << row.name;
    }
}

namespace {

std::vector<int> Reasons(const Track& track)
{
    std::vector<int> reasons;
    for (const TrackPoint& point : track.GetTrackData().points)
        reasons.push_back(point.IsValid() ? 0 : point.GetFilterReason());
    return reasons;
}

}  // namespace

TEST(SpikeFilter, OneSpikeInEachDirectionIsAllThatIsMarked)
{
    // Eastwards at 5 m/s, one fix a second; one point thrown off its place by a distance
    // towards a compass bearing: behind the walk (225-315 degrees) its neighbours turn back
    // towards it, yet they stay on their line.
    for (const double metres : {300.0, 50.0}) {
        for (int bearing = 0; bearing < 360; bearing += 45) {
            std::vector<TrackPoint> points = Line(41);
            const double radians = bearing * M_PI / 180;
            points[20] = Metres(100 + metres * std::sin(radians), metres * std::cos(radians), 21);
            CountingTrack track(points);
            SpikeFilter::Run(track);
            std::vector<int> expected(41, 0);
            expected[20] = 10;
            EXPECT_EQ(Reasons(track), expected) << metres << " m towards " << bearing;
        }
    }
}

TEST(SpikeFilter, RunOfSpikesGoesOneByOne)
{
    // Eastwards at 5 m/s; three points in a row thrown 2 km to alternate sides and ahead.
    std::vector<TrackPoint> points = Line(8);
    points[2] = Metres(1010, 2000, 3);
    points[3] = Metres(1015, -2000, 4);
    points[4] = Metres(1020, 2000, 5);
    CountingTrack track(points);
    SpikeFilter::Run(track);
    EXPECT_EQ(Reasons(track), (std::vector<int>{0, 0, 10, 10, 10, 0, 0, 0}));
    EXPECT_EQ(track.updates, 1);
    EXPECT_EQ(track.GetNav().GetValidCount(), 5);
}

TEST(SpikeFilter, LongSpikeMarkedNineStillUpdates)
{
    CountingTrack track(
        {Metres(-250, 0, 0), Metres(0, 12000, 2000), Metres(250, 0, 4000), Metres(500, 0, 4010)});
    SpikeFilter::Run(track);
    EXPECT_EQ(Reasons(track), (std::vector<int>{0, 9, 0, 0}));
    EXPECT_EQ(track.updates, 1);
    EXPECT_EQ(track.GetNav().GetValidCount(), 3);
}

TEST(SpikeFilter, FewerThanThreeValidPointsChangeNothing)
{
    std::vector<TrackPoint> points{Metres(-250, 0, 0), Metres(0, 12000, 600), Metres(250, 0, 1200)};
    points[0].SetFilterReason(FilterReason::REMOVED_BY_USER);
    CountingTrack track(points);
    SpikeFilter::Run(track);
    EXPECT_EQ(Reasons(track), (std::vector<int>{12, 0, 0}));
    EXPECT_EQ(track.updates, 0);
}

TEST(SpikeFilter, RunsAndFixesThrownForwardAreTheOnlyPointsMarked)
{
    struct Case
    {
        const char* name;
        double spacing, seconds;  // metres and seconds between fixes, eastwards
        std::vector<int> thrown;
        double east, north;  // how far each is thrown
    };
    // Runs of two or three were never found: each member's close neighbour in the run kept it.
    // A fix thrown forward past the next one made that one turn back, and it was marked.
    const Case cases[] = {
        {"pair out to the north", 5, 1, {20, 21}, 0, 50},
        {"pair out to the south-west", 5, 1, {20, 21}, -200, -200},
        {"triple out to the north-east", 5, 1, {20, 21, 22}, 35, 35},
        {"triple far out", 5, 1, {20, 21, 22}, 0, -2000},
        {"single thrown forward, 5 s", 35, 5, {20}, 50, 0},
        {"single thrown forward, 1 s", 5, 1, {20}, 50, 0},
    };
    for (const Case& c : cases) {
        std::vector<TrackPoint> points = Line(41, c.spacing, c.seconds);
        for (int i : c.thrown)
            points[i] = Metres(i * c.spacing + c.east, c.north, (i + 1) * c.seconds);
        CountingTrack track(points);
        SpikeFilter::Run(track);
        std::vector<int> expected(41, 0);
        for (int i : c.thrown)
            expected[i] = FilterReason::SPIKE;
        EXPECT_EQ(Reasons(track), expected) << c.name;
    }
}

TEST(SpikeFilter, StandingReceiverWanderingOutAndBackIsNoRun)
{
    // Standing with its fixes wandering 3 m out and back, two at a time: within the receiver's
    // noise, however sharply they turn.
    std::vector<TrackPoint> points;
    for (int i = 0; i < 32; ++i) {
        const double east[] = {0, 0.2, 0, 0.3}, north[] = {0, 0, 3, 3.1};
        points.push_back(Metres(east[i % 4], north[i % 4], i + 1));
    }
    CountingTrack track(points);
    EXPECT_TRUE(SpikeFilter::Find(track).empty());
}
