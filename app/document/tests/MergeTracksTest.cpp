// Merging tracks into one file: the points against a brute-force sampling, the folders and
// segments of the plan, and the file built from it.
#include "app/document/treecommands/MergeTracks.h"

#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "app/document/model/TrackFileBuilder.h"
#include "app/document/tests/FileCommandsTest.h"
#include "app/document/tests/TreeOutline.h"
#include "trackbase/TrackPointMethods.h"

using namespace TreeOutline;

namespace {

// Opens small made-up files, merges selected nodes with MergeTracks and checks the resulting plan:
// its points, its folders, segments and records, and the tree that TrackFileBuilder makes from it.
// The expected points of the random runs come from a second, slower calculation that collects the
// valid times of the chosen segments and samples every segment at each one. Both calculations read
// the open tracks in TrackTreeHolder::Instance(), so files must be opened, and points edited,
// before either runs. A builder is given the merged points first and the plan after that.
typedef FileCommandsTest MergeTracksTest;

// The position of one segment at t, found by searching its valid points afresh.
bool OracleSample(const std::vector<TrackPoint>& points, const Time& t, TrackPoint& out,
                  bool& exact)
{
    // The last index wins, not the latest time. Both are the same here because the seconds of
    // RandomSegment only rise; in a segment running back in time they would differ.
    int previous = -1;
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        if (points[i].IsValid() && points[i].time <= t)
            previous = i;
    }
    // Set before the first return, so the caller's flag is defined whatever the outcome. True
    // means that out is a stored point and not one placed between two.
    exact = false;
    if (previous < 0)
        return false;
    // Filtered points are stepped over, so a position may be placed across them: valid points at 0
    // and 8 s with a filtered one at 4 s give, for t = 4, the middle of the outer two.
    int next = -1;
    for (int i = previous + 1; i < static_cast<int>(points.size()) && next < 0; ++i) {
        if (points[i].IsValid())
            next = i;
    }
    const TrackPoint& a = points[previous];
    // Past its last valid point a segment gives nothing: out is filled, but the result is true
    // only when t is the very time of that point.
    if (a.time == t || next < 0) {
        out = a;
        exact = true;
        return a.time == t;
    }
    const TrackPoint& b = points[next];
    // Above zero, so the division below holds: b is later than t, or the first loop would have
    // taken it as previous.
    const double span = (b.time - a.time).GetInSeconds();
    // Both limits must be passed for a gap. A long wait in one place is still filled, and so is a
    // long jump within exactly 20 s.
    if (span > 20 && TrackPointMethods::GetRoughDist(a, b) > 0.04)
        return false;
    // The share of the way from a to b: with a at 0 s, b at 10 s and t at 4 s, b weighs 0.4 and a
    // 0.6. The test compares positions exactly, so rewriting this formula can fail it through
    // rounding alone.
    const double x = (t - a.time).GetInSeconds() / span;
    out = TrackPoint(b.position * x + a.position * (1 - x), t);
    return true;
}

// Takes the union of all valid times, then averages at each time the samples of the segments that
// have one. The sum follows the order of the ids, which is why the caller sorts them.
std::vector<TrackPoint> OracleMerge(const std::vector<int>& segments)
{
    std::vector<Time> times;
    for (int id : segments) {
        for (const TrackPoint& p : TrackTreeHolder::Instance().GetTrack(id)->GetTrackData().points)
            if (p.IsValid())
                times.push_back(p.time);
    }
    // Sorted first because unique drops only neighbouring duplicates; an instant shared by several
    // segments must give one merged point.
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    std::vector<TrackPoint> merged;
    for (const Time& t : times) {
        std::vector<TrackPoint> kept;
        bool exact = false;
        for (int id : segments) {
            TrackPoint sample;
            bool sampleExact;
            if (OracleSample(TrackTreeHolder::Instance().GetTrack(id)->GetTrackData().points, t,
                             sample, sampleExact)) {
                kept.push_back(sample);
                exact = sampleExact;
            }
        }
        // exact holds the flag of the last sample kept, so it means something only when there is
        // just one. Such a lone point is copied whole instead of being rebuilt from position and
        // time.
        if (kept.size() == 1 && exact) {
            merged.push_back(kept[0]);
            merged.back().SetValid();
            continue;
        }
        TVector3<double> sum(0, 0, 0);
        for (const TrackPoint& p : kept)
            sum += p.position;
        // kept is not empty here: each t is the time of a valid point, and the segment holding it,
        // its times rising, gives that point as a sample.
        merged.push_back(TrackPoint(sum * (1.0 / kept.size()), t));
    }
    return merged;
}

// Segments of whole seconds that overlap, pause, jump 100 m after 30 s, hold filtered points
// and single points at instants other segments share.
Seg RandomSegment(std::mt19937& random, double start)
{
    std::uniform_int_distribution<int> count(1, 40), step(1, 4), chance(0, 99);
    Seg seg;
    // The longitude grows with the start, 11.0012 for a start at 120 s, so segments that overlap
    // in time also run near each other.
    double seconds = start, lon = 11 + start * 1e-5, lat = 48;
    const int n = count(random);
    for (int i = 0; i < n; ++i) {
        const int roll = chance(random);
        // Rolls 0 to 4 of 0 to 99 make the jump, about one point in twenty. It passes both gap
        // limits of OracleSample, so nothing is placed inside it.
        if (roll < 5) {
            seconds += 30;
            lon += 0.001;
        } else {
            seconds += step(random);
            lon += 1e-5 * step(random);
        }
        // One roll in five (1, 6, 11 and so on) filters the point. Roll 1 gives a jump and a
        // filtered point at once, and a short segment may end up without a valid point.
        seg.points.push_back(P{seconds, lon, lat + 1e-5 * i, roll % 5 != 1});
    }
    return seg;
}

TEST_F(MergeTracksTest, PointsMatchABruteForceSampling)
{
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        DocumentFixtures::CloseAll();
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> start(0, 120);
        std::vector<int> selected, segments;
        for (int f = 0; f < 3; ++f) {
            std::vector<Folder> folders(2);
            for (Folder& folder : folders) {
                for (int s = 0; s < 3; ++s)
                    folder.segments.push_back(RandomSegment(random, start(random)));
            }
            // A single point at an instant of the first segment of the other files.
            folders[1].segments.push_back(Seg{{P{static_cast<double>(start(random) / 4 * 4)}}});
            const auto file = Open(folders);
            // The third file takes part with its second folder only, so the merge also has to
            // leave out unselected segments of an open file.
            selected.push_back(f == 2 ? file.folders[1] : file.file);
            for (int id : file.segments) {
                // Indices 0 to 2 belong to the first folder; from 3 on come the second folder's
                // three random segments and its single point. In all 7 + 7 + 4 segments are
                // expected to count.
                if (f < 2 || std::find(file.segments.begin() + 3, file.segments.end(), id) !=
                                 file.segments.end())
                    segments.push_back(id);
            }
        }
        // Sums of doubles depend on the order of adding, and the positions are compared exactly
        // below.
        std::sort(segments.begin(), segments.end());
        const std::unique_ptr<MergePlan> plan = MergeTracks(selected);
        const std::vector<TrackPoint> expected = OracleMerge(segments);
        // Stops the test here on a mismatch, since the loop indexes both lists by the same i.
        ASSERT_EQ(plan->merged->points.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            const TrackPoint& got = plan->merged->points[i];
            ASSERT_EQ(got.time, expected[i].time) << i;
            ASSERT_EQ(got.position.x, expected[i].position.x) << i;
            ASSERT_EQ(got.position.y, expected[i].position.y) << i;
            ASSERT_TRUE(got.IsValid());
        }
        TrackFileBuilder builder;
        builder.SetTrackData(*plan->merged, L"m");
        ASSERT_TRUE(builder.BuildTreeFromPlan(*plan));
        // The points of all built segments must add up to the merged ones; a point lost or doubled
        // where one segment ends and the next begins would change the total.
        size_t total = 0;
        std::vector<int> built;
        builder.GetReader()->GetIds(TrackTreeElemI::SEGMENT, built);
        for (int id : built)
            total += builder.GetDataSet()->Get(id)->points.size();
        EXPECT_EQ(total, expected.size());
    }
}

// The points are copied out before the temporary plan that owns them is destroyed.
std::vector<TrackPoint> Merged(const std::vector<int>& ids)
{
    return MergeTracks(ids)->merged->points;
}

TEST_F(MergeTracksTest, AveragesWhereTracksRunTogether)
{
    const auto a = Open({{L"", {Walk({0, 10, 20}, 11, 48)}}});
    const auto b = Open({{L"", {Walk({0, 10, 20}, 11, 48.001)}}});
    std::vector<TrackPoint> points = Merged({a.file, b.file});
    ASSERT_EQ(points.size(), 3u);
    // The latitudes 48 and 48.001 average to 48.0005, while the longitude is the same in both
    // tracks.
    EXPECT_DOUBLE_EQ(points[1].position.y, 48.0005);
    EXPECT_DOUBLE_EQ(points[1].position.x, 11.0001);

    // Apart in time: the union, positions as they were.
    const auto c = Open({{L"", {Walk({100, 110}, 12, 49)}}});
    // Three points of a and two of c; b is still open but not selected, so it must not pull a's
    // positions.
    points = Merged({a.segments[0], c.segments[0]});
    ASSERT_EQ(points.size(), 5u);
    EXPECT_EQ(points[3].position.x, 12);
    EXPECT_EQ(points[3].time, At(100));
}

// The elevations of a segment's points; NaN leaves a point without.
void SetElevations(const DocumentFixtures::MergedFile& file, const std::vector<double>& metres)
{
    // A reference into the open track, so the values must be set before merging. metres may be
    // shorter than the segment, not longer.
    std::vector<TrackPoint>& points =
        TrackTreeHolder::Instance().GetTrack(file.segments[0])->GetTrackData().points;
    for (size_t i = 0; i < metres.size(); ++i) {
        if (std::isnan(metres[i]))
            points[i].ClearElevation();
        else
            points[i].SetElevation(metres[i]);
    }
}

// The mean elevation is over the tracks that have one at that time; a position placed between
// two points has one only when both have; with none, the merged point has none, not 0 m.
TEST_F(MergeTracksTest, ElevationsAverageOverTheTracksThatHaveOne)
{
    const double none = std::nan("");
    const auto a = Open({{L"", {Walk({0, 10, 20}, 11, 48)}}});
    const auto b = Open({{L"", {Walk({0, 10, 20}, 11, 48.001)}}});
    const auto c = Open({{L"", {Walk({5}, 11, 48.002)}}});
    SetElevations(a, {100, 200, none});
    SetElevations(b, {none, 400, none});
    SetElevations(c, {50});
    const std::vector<TrackPoint> points = Merged({a.file, b.file, c.file});
    ASSERT_EQ(points.size(), 4u);
    // At 0 s only a has an elevation. At 5 s a gives 150 between 100 and 200, b has just one end
    // and gives none, and c gives 50. At 10 s 200 and 400 make 300; at 20 s nobody has one.
    const double expected[] = {100, (150 + 50) / 2.0, 300, none};
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i].HasElevation(), !std::isnan(expected[i])) << i;
        // A point without elevation carries z = 0, so only HasElevation above tells it from a
        // point at sea level.
        EXPECT_DOUBLE_EQ(points[i].position.z, std::isnan(expected[i]) ? 0 : expected[i]) << i;
    }
}

TEST_F(MergeTracksTest, ASegmentRunningBackInTimeMergesOnce)
{
    // B's last time comes before the one before it, which shows only halfway through. Opening
    // filters that point out; set valid again, it counts.
    const auto a = Open({{L"", {Seg{{{0, 11}, {1, 11.1}, {2, 11.2}}}}}});
    const auto b = Open({{L"", {Seg{{{5, 12}, {6, 12.1}, {3, 12.2}}}}}});
    const boost::shared_ptr<TrackI> back = TrackTreeHolder::Instance().GetTrack(b.segments[0]);
    TrackPoint restored = back->GetTrackData().points[2];
    restored.SetValid();
    back->SetPoint(2, restored);
    ASSERT_EQ(back->GetNav().GetValidCount(), 3);
    const std::vector<TrackPoint> points = Merged({a.file, b.file});
    // Only a's three points and the order are fixed; how many points follow from b is left open.
    ASSERT_GE(points.size(), 3u);
    const double x[] = {11, 11.1, 11.2};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(points[i].time, At(i));
        EXPECT_EQ(points[i].position.x, x[i]);
    }
    // Strictly rising times rule out both an instant given twice and a step back.
    for (size_t i = 1; i < points.size(); ++i)
        EXPECT_LT(points[i - 1].time, points[i].time) << i;
}

TEST_F(MergeTracksTest, APointBetweenTwoOfAnotherTrack)
{
    // B at 0 and 10 s; A at 5 s: halfway between B's placed point and A.
    const auto a = Open({{L"", {Seg{{{5, 11.001, 48}}}}}});
    const auto b = Open({{L"", {Seg{{{0, 11, 48}, {10, 11.0002, 48}}}}}});
    std::vector<TrackPoint> points = Merged({a.file, b.file});
    ASSERT_EQ(points.size(), 3u);
    // B's placed point at 5 s is 11.0001, and its mean with A's 11.001 is 11.00055.
    EXPECT_DOUBLE_EQ(points[1].position.x, (11.0001 + 11.001) / 2);

    // B's points 30 s and about 150 m apart: a gap, A's point stands alone.
    const auto c = Open({{L"", {Seg{{{0, 11, 48}, {30, 11.002, 48}}}}}});
    points = Merged({a.file, c.file});
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[1].position.x, 11.001);
}

TEST_F(MergeTracksTest, FilteredPointsStayOut)
{
    const auto a = Open({{L"", {Seg{{{0}, {10, 11.5, 48, false}, {20}}}}}});
    const std::vector<TrackPoint> points = Merged({a.file});
    // The filtered point gives neither a position nor a time: no point is placed at 10 s between
    // the other two.
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1].time, At(20));
}

TEST_F(MergeTracksTest, FoldersGroupByNameOrStart)
{
    struct Case
    {
        const char* what;
        std::vector<Folder> folders;
        std::vector<std::wstring> names;
        std::vector<std::wstring> descs;
    } cases[] = {
        {"30 s apart",
         {{L"A", {Walk({0, 10})}, L"a"}, {L"B", {Walk({30, 40})}, L"b"}},
         {L"A / B"},
         {L"a\nb"}},
        {"2 min apart",
         {{L"A", {Walk({0, 10})}}, {L"B", {Walk({120, 130})}}},
         {L"A", L"B"},
         {L"", L""}},
        {"same name, hours apart",
         {{L"A", {Walk({0, 10})}, L"a"}, {L"A", {Walk({9000, 9010})}, L"a"}},
         {L"A"},
         {L"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DocumentFixtures::CloseAll();
        const auto file = Open(c.folders);
        const auto plan = MergeTracks({file.file});
        // Folders starting 30 s apart become one, with names joined by a slash and descriptions by
        // a line break; 120 s apart they stay two. An equal name joins them at any of the
        // distances tried, and an equal name or description is then given once.
        ASSERT_EQ(plan->folders.size(), c.names.size());
        for (size_t i = 0; i < c.names.size(); ++i) {
            EXPECT_EQ(plan->folders[i].name, c.names[i]);
            EXPECT_EQ(plan->folders[i].desc, c.descs[i]);
        }
    }
}

TEST_F(MergeTracksTest, SegmentsStartingTogetherGiveOne)
{
    const auto a = Open({{L"", {Walk({0, 10, 20})}}});
    const auto b = Open({{L"", {Walk({0, 10, 20, 600, 610}, 11, 48.0001)}}});
    const auto plan = MergeTracks({a.file, b.file});
    // The pause from 20 to 600 s lies inside one source segment, so it must not start a second
    // one.
    EXPECT_EQ(plan->segments.size(), 1u);
    EXPECT_EQ(plan->folders.size(), 1u);
}

TEST_F(MergeTracksTest, APartlySelectedFolderBuilds)
{
    // Folder X starts at 0 with a segment left out; the merged part of X starts at 7200,
    // after folder Y.
    const auto file =
        Open({{L"X", {Walk({0, 10}), Walk({7200, 7210})}}, {L"Y", {Walk({3600, 3610})}}});
    const auto plan = MergeTracks({file.segments[1], file.segments[2]});
    ASSERT_GE(plan->records.size(), 2u);
    // A folder has to come first: the builder refuses a plan that begins with a segment, as the
    // next test shows.
    EXPECT_EQ(plan->records[0].kind, MergePlan::FOLDER);
    EXPECT_EQ(plan->records[1].kind, MergePlan::SEGMENT);
    TrackFileBuilder builder;
    builder.SetTrackData(*plan->merged, L"m");
    ASSERT_TRUE(builder.BuildTreeFromPlan(*plan));
    EXPECT_EQ(builder.GetReader()->GetCount(TrackTreeElemI::FOLDER), 2);
    EXPECT_EQ(builder.GetReader()->GetCount(TrackTreeElemI::SEGMENT), 2);
}

TEST_F(MergeTracksTest, APlanEndingInAFolderBuilds)
{
    MergePlan plan;
    for (double s : {0, 10, 20, 30})
        plan.merged->points.push_back(Point(P{s}));
    plan.folders = {TrackInfo::Folder(), TrackInfo::Folder()};
    plan.folders[1].name = L"late";
    plan.segments = {TrackInfo::Segment(), TrackInfo::Segment()};
    // Each record holds a kind, an index into the list of that kind and the time from which it
    // applies.
    plan.records = {{MergePlan::FOLDER, 0, At(0)},
                    {MergePlan::SEGMENT, 0, At(0)},
                    {MergePlan::SEGMENT, 1, At(10)},
                    {MergePlan::FOLDER, 1, At(20)}};
    TrackFileBuilder builder;
    builder.SetTrackData(*plan.merged, L"m");
    ASSERT_TRUE(builder.BuildTreeFromPlan(plan));
    EXPECT_EQ(builder.GetReader()->GetCount(TrackTreeElemI::FOLDER), 2);
    // One more than the plan lists: the points at 20 and 30 s follow a folder record with no
    // segment after it, and still need a segment to lie in.
    EXPECT_EQ(builder.GetReader()->GetCount(TrackTreeElemI::SEGMENT), 3);

    plan.records.erase(plan.records.begin());
    // A new builder, so that the refusal cannot depend on the tree built before.
    TrackFileBuilder refused;
    refused.SetTrackData(*plan.merged, L"m");
    EXPECT_FALSE(refused.BuildTreeFromPlan(plan));
}

}  // namespace
