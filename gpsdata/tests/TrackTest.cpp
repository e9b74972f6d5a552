/*
 * Checks what a track computes from its points: the status Filter() gives each of them, and the
 * distance, average and bounding box. Small helpers turn steps in metres and seconds into points
 * and join lists of expected statuses, so that a filter case fits into one table row. Points with
 * a negative status are invalid and must drop out of distance, average and box. The remaining
 * tests cover the name shown for a track and the GUID, which a new track draws and a copy takes
 * over.
 */
#include <cmath>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "gpsdata/Track.h"
#include "gpsdata/tests/DistinctFromThreads.h"

using Pim::Track;

namespace {

// One step from the previous point: metres east and north (on the equator, where the flat
// distance counts 111.111 km a degree both ways) and seconds.
struct Step
{
    double east, north, seconds;
};

const double METRES_PER_DEGREE = 111111;

// Applies each step to the point before it, so n steps give n + 1 points. All start with status 0
// on the equator at 100 m altitude.
GpsPoints Walk(double startLongitude, const std::vector<Step>& steps)
{
    GpsPoint point(startLongitude, 0, 100, Time(2008, 5, 12, 9, 0, 0, 0), 0);
    GpsPoints points{point};
    for (const Step& step : steps) {
        // Brings the longitude back into -180 to 180. From 179.9997 in steps of 10 m, or 0.00009
        // degrees, the fourth step reaches 180.00006 and becomes -179.99994.
        point.longitude = std::remainder(point.longitude + step.east / METRES_PER_DEGREE, 360.0);
        point.latitude += step.north / METRES_PER_DEGREE;
        point.time += TimeSpan::FromSeconds(step.seconds);
        points.push_back(point);
    }
    return points;
}

std::vector<Step> Repeat(int count, Step step)
{
    return std::vector<Step>(static_cast<size_t>(count), step);
}

template <typename T>
std::vector<T> Concat(std::initializer_list<std::vector<T>> parts)
{
    std::vector<T> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Fixes the element type, so that a row can mix steps written in braces with the result of
// Repeat().
std::vector<Step> Join(std::initializer_list<std::vector<Step>> parts)
{
    return Concat(parts);
}

std::vector<int> Statuses(const Track& track)
{
    std::vector<int> statuses;
    for (const GpsPoint& point : track.GetPoints())
        statuses.push_back(point.status);
    return statuses;
}

// Gives count copies of one status. In the table Times(10, 1) is ten ones, whereas {3, -9} is a
// list of the two statuses 3 and -9.
std::vector<int> Times(int count, int status)
{
    return std::vector<int>(static_cast<size_t>(count), status);
}

std::vector<int> Then(std::initializer_list<std::vector<int>> parts)
{
    return Concat(parts);
}

const Step MOVE{0, 10, 10};  // 10 m in 10 s: 3.6 km/h

}  // namespace

TEST(PimTrack, FilterByTable)
{
    // The first two rows lie on both sides of the speed limit for standing still: 1 m in 1 s is
    // 3.6 km/h and passes, 1 m in 2 s is 1.8 km/h and gets -9. Steps of 1000 m in 1 s are too
    // fast: five points get -8, then the sixth is taken as a new start with 3, and the old start,
    // left alone, turns into 4. The same 1000 m in 60 s are no error but split the track, and the
    // four points before become 4, 2, 2, 2.
    const struct
    {
        const char* what;
        double startLongitude;
        std::vector<Step> steps;
        // One entry for each point, hence one more than there are steps: four steps go with five
        // statuses.
        std::vector<int> statuses;
    } rows[] = {
        {"1 m in 1 s moves", 11, Join({{{0, 1, 1}}, Repeat(10, MOVE)}),
         Then({{3, 1}, Times(10, 1)})},
        {"1 m in 2 s stands still", 11, Join({{{0, 1, 2}}, Repeat(10, MOVE)}),
         Then({{3, -9}, Times(10, 1)})},
        {"six fast points", 11,
         Join({{{0, 1000, 1}, {0, 1000, 1}, {0, 1000, 1}, {0, 1000, 1}, {0, 1000, 1}, {0, 1000, 1}},
               Repeat(10, MOVE)}),
         Then({{4}, Times(5, -8), {3}, Times(10, 1)})},
        {"five points end plain", 11, Repeat(4, MOVE), Times(5, 0)},
        {"short segment before a jump", 11,
         Join({Repeat(3, MOVE), {{0, 1000, 60}}, Repeat(12, MOVE)}),
         Then({{4}, Times(3, 2), {3}, Times(12, 1)})},
        {"time not after the reference", 11, Join({{{0, 10, 0}, {0, 10, -5}}, Repeat(10, MOVE)}),
         Then({{3, -6, -6}, Times(10, 1)})},
        {"across the 180th meridian", 179.9997, Repeat(15, {10, 0, 10}), Then({{3}, Times(15, 1)})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Track track;
        track.SetPoints(Walk(row.startLongitude, row.steps));
        track.Filter();
        EXPECT_EQ(Statuses(track), row.statuses);
    }
    // Filtering a track without points must neither fail nor add any.
    Track empty;
    empty.Filter();
    EXPECT_TRUE(empty.GetPoints().empty());
}

TEST(PimTrack, DistanceAlongValidPoints)
{
    Track track;
    for (int i = 0; i < 3; ++i)
        track.AddPoint(GpsPoint(11, 48 + i, 0, Time(), 1));
    // A degree of latitude is 111194.9 m on a sphere of 6371 km radius, and the points span two.
    // This is not the 111111 m that the walks above count with.
    EXPECT_NEAR(track.GetDistance(), 222389.9, 0.05);
    GpsPoint first = track.GetPoints()[0];
    // Without the first point only the leg from 49 to 50 degrees remains. The point is changed in
    // a copy and goes back through SetPoint().
    first.SetValidity(false);
    track.SetPoint(0, first);
    EXPECT_NEAR(track.GetDistance(), 111194.9, 0.05);
    track.ClearPoints();
    track.AddPoint(GpsPoint(11, 48, 0, Time(), 1));
    EXPECT_EQ(track.GetDistance(), 0);
}

TEST(PimTrack, AverageOfValidPoints)
{
    Track track;
    EXPECT_EQ(track.GetAveragePt().x, 0);
    // The middle point is invalid and stays out: (10 + 12) / 2 = 11, (40 + 44) / 2 = 42 and (100 +
    // 200) / 2 = 150.
    track.SetPoints({GpsPoint(10, 40, 100, Time(), 0), GpsPoint(90, 90, 9000, Time(), -1),
                     GpsPoint(12, 44, 200, Time(), 3)});
    const TVector3<double> average = track.GetAveragePt();
    EXPECT_EQ(average.x, 11);
    EXPECT_EQ(average.y, 42);
    EXPECT_EQ(average.z, 150);
    // The altitude over the points that have one.
    GpsPoints points = track.GetPoints();
    points[0].ClearAltitude();
    track.SetPoints(points);
    EXPECT_EQ(track.GetAveragePt().x, 11);
    // Height has a divisor of its own: one point still has an altitude, so 200 / 1, while the
    // longitude is still divided by 2.
    EXPECT_EQ(track.GetAveragePt().z, 200);
}

// The cached box follows every change of the points, Filter's included.
TEST(PimTrack, BoundsFollowFilterAndEdits)
{
    Track track;
    GpsPoints points = Walk(11, Repeat(15, MOVE));
    points[12].longitude = 11.45;  // 50 km off in 10 s
    track.SetPoints(points);
    // This call also fills the cache with a box that includes the spike, which Filter() then has
    // to discard.
    EXPECT_NEAR(track.GetBounds().max.x, 11.45, 1e-9) << "the spike counts while it is valid";
    track.Filter();
    ASSERT_EQ(track.GetPoints()[12].status, Track::TOO_FAST);
    TAABox2<double> box = track.GetBounds();
    EXPECT_EQ(box.min.x, 11);
    EXPECT_EQ(box.max.x, 11);
    EXPECT_EQ(box.min.y, 0);
    // Fifteen steps of 10 m lead 150 m north.
    EXPECT_NEAR(box.max.y, 150 / METRES_PER_DEGREE, 1e-12);

    GpsPoint moved = track.GetPoints()[3];
    moved.longitude = 10.5;
    track.SetPoint(3, moved);
    EXPECT_EQ(track.GetBounds().min.x, 10.5);
    track.AddPoint(GpsPoint(12, -1, 0, Time(), 1));
    box = track.GetBounds();
    EXPECT_EQ(box.max.x, 12);
    EXPECT_EQ(box.min.y, -1);
    // The second point is invalid, so the box is the first point alone and max.y is 7, not 8.
    track.SetPoints({GpsPoint(-5, 7, 0, Time(), 0), GpsPoint(-6, 8, 0, Time(), -1)});
    box = track.GetBounds();
    EXPECT_EQ(box.min.x, -5);
    EXPECT_EQ(box.max.y, 7);
    track.ClearPoints();
    EXPECT_EQ(track.GetBounds().max.y, 0);
    // The track is empty by now, so even index 0 is out of range.
    EXPECT_THROW(track.SetPoint(0, moved), std::out_of_range);
}

TEST(PimTrack, DisplayNameFallsBack)
{
    // Each row empties one more source: the track's own name wins, then the metadata's, then the
    // last part of the path. The file name keeps all its extensions, and with no source left the
    // result is empty.
    const struct
    {
        const wchar_t *trackName, *metadataName, *path, *shown;
    } rows[] = {
        {L"Ride", L"File", L"/data/tracks/ride.gpx", L"Ride"},
        {L"", L"File", L"/data/tracks/ride.gpx", L"File"},
        {L"", L"", L"/data/tracks/ride.gpx", L"ride.gpx"},
        {L"", L"", L"ride.tar.gz", L"ride.tar.gz"},
        {L"", L"", L"", L""},
    };
    for (const auto& row : rows) {
        Track track;
        track.GetTrackAttributes().name = row.trackName;
        track.GetMetadata().name = row.metadataName;
        track.SetFilePath(row.path);
        EXPECT_EQ(track.GetDisplayName(), row.shown) << row.path;
    }
}

TEST(PimTrack, NewTracksTakeTheNextGuidAndCopiesKeepIt)
{
    Track first;
    // The GUID is drawn on construction, so two tracks built in a row differ by 1 as long as no
    // other thread creates one.
    Track second;
    EXPECT_EQ(second.GetGuid(), first.GetGuid() + 1);
    EXPECT_TRUE(first.IsSaved());
    first.SetFilePath(L"/a.gpx");
    first.AddPoint(GpsPoint(1, 2, 3, Time(), 0));
    // Called for its side effect: the track is copied with its box already cached.
    first.GetBounds();
    Track copy(first);
    EXPECT_EQ(copy.GetGuid(), first.GetGuid());
    EXPECT_EQ(copy.GetFilePath(), L"/a.gpx");
    copy.GetMetadata().name = L"only the copy";
    EXPECT_TRUE(first.GetMetadata().name.empty());
    second = first;
    EXPECT_EQ(second.GetGuid(), first.GetGuid());
    EXPECT_EQ(second.GetPoints().size(), 1u);
    // Assigns the object to itself under a second name, which must not lose its content.
    const Track& alias = second;
    second = alias;
    EXPECT_EQ(second.GetGuid(), first.GetGuid());
}

TEST(PimTrack, GuidsFromManyThreadsDiffer)
{
    // Each thread's copy counts its own calls, so that it takes both ways to a GUID.
    EXPECT_TRUE(DistinctFromThreads([call = 0]() mutable {
        // Odd calls draw a GUID directly and even ones by building a track. Both have to share one
        // sequence that threads can use at once, or two results could be equal.
        return ++call % 2 ? Track::CreateTrackGuid() : Track().GetGuid();
    }));
}
