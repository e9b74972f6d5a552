// Stop scoring and the diagnostic tracks.
#include <algorithm>

#include <gtest/gtest.h>

#include "app/document/model/FilterReasons.h"
#include "app/filters/DiagnosticTracks.h"
#include "app/filters/StopScoring.h"
#include "app/filters/tests/FilterTestPoints.h"

using namespace FilterTestPoints;

namespace {

// Moving east at 5 m/s, then 30 s standing with a few metres of jitter, then moving on.
std::vector<TrackPoint> RideWithStop()
{
    // Line ends 145 m out at second 30 and the stop takes over at 150 m and second 31, so the
    // times run on without a gap: points 0 to 29 ride, 30 to 59 stand, 60 to 89 ride on. The tests
    // below rely on these indexes.
    std::vector<TrackPoint> points = Line(30);
    const double jitter[] = {3, -2, 4, -3, 1, -4, 2, -1, 3, -3};
    // North reads the same jitter three places ahead of east, so the fixes scatter over an area
    // instead of along one diagonal.
    for (int i = 0; i < 30; ++i)
        points.push_back(Metres(150 + jitter[i % 10], jitter[(i + 3) % 10], 31 + i));
    for (int i = 0; i < 30; ++i)
        points.push_back(Metres(155 + 5 * i, 0, 61 + i));
    return points;
}

}  // namespace

TEST(StopScoringTest, TrimmedMeanWeights)
{
    struct Case
    {
        std::vector<double> values;
        double mean;
    };
    // The weights in the row comments belong to the middle of the sorted values. Five values drop
    // 1 and 10 and give (2 + 2 * 3 + 4) / 4 = 3. From six on the upper middle values weigh
    // nothing: 1 to 6 give 3, not the median 3.5.
    const Case cases[] = {
        {{4, 1, 3, 2}, 2.5},              // 1, 1
        {{10, 1, 4, 2, 3}, 3},            // 1, 2, 1 over 2, 3, 4
        {{6, 5, 4, 3, 2, 1}, 3},          // 1, 0
        {{7, 1, 2, 3, 4, 5, 6}, 3},       // 1, 0, 0
        {{8, 7, 6, 5, 4, 3, 2, 1}, 3.5},  // 1, 1, 0, 0
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(DiagnosticTracks::TrimmedMean(c.values), c.mean) << c.values.size();
}

TEST(StopScoringTest, RareTakesTheFarthestRecordOfEachStretch)
{
    // Record 1 lies 25 m from the start, farther than records 2 (10 m) and 3 (21 m), so it alone
    // is taken between the first and the last.
    const std::vector<PointRecord> records = {Record(0, 0, 0, 0), Record(25, 0, 5, 1),
                                              Record(10, 0, 10, 2), Record(21, 0, 15, 3),
                                              Record(30, 0, 30, 4)};
    std::vector<int> taken;
    for (const PointRecord& record : DiagnosticTracks::Rare(records))
        taken.push_back(record.index);
    EXPECT_EQ(taken, (std::vector<int>{0, 1, 4}));
    const std::vector<PointRecord> two(records.begin(), records.begin() + 2);
    EXPECT_EQ(DiagnosticTracks::Rare(two).size(), 2u);
}

TEST(StopScoringTest, ResultsOfSmallTracks)
{
    CountingTrack single(Line(1));
    EXPECT_TRUE(DiagnosticTracks::Make(single).empty());
    EXPECT_EQ(StopScoring::Run(single), 0);

    CountingTrack four(Line(4));
    const std::vector<DiagnosticTracks::Result> results = DiagnosticTracks::Make(four);
    ASSERT_EQ(results.size(), 4u);
    const wchar_t* names[] = {L"Shadow_M", L"Shadow_M_multi", L"Detailed", L"Rare"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(results[i].name, names[i]);
    EXPECT_EQ(results[0].records.size(), 4u);
    EXPECT_TRUE(results[1].records.empty());
    EXPECT_EQ(StopScoring::Run(four), 0);

    // With both points filtered no result may hold a record; the loop also passes if Make returns
    // no results at all.
    std::vector<TrackPoint> invalid = Line(2);
    for (TrackPoint& point : invalid)
        point.SetFilterReason(FilterReason::SPIKE);
    CountingTrack none(invalid);
    for (const DiagnosticTracks::Result& result : DiagnosticTracks::Make(none))
        EXPECT_TRUE(result.records.empty()) << result.name.size();
}

TEST(StopScoringTest, JitterOfAStopStandsOut)
{
    CountingTrack track(RideWithStop());
    const LocalFilterSet set(track);
    // Scored before Run, which writes its reasons into the track.
    const std::vector<int> values = StopScoring::Score(set.records);
    ASSERT_EQ(values.size(), 90u);
    EXPECT_EQ(values[0] + values[1] + values[88] + values[89], 0);
    // Points 32 to 57 lie at least two points inside the stop, and the check of the ride ends at
    // point 24, so neither depends on scores right at the change from riding to standing.
    const int inStop = *std::max_element(values.begin() + 32, values.begin() + 58);
    EXPECT_GT(inStop, StopScoring::MARK_ABOVE);
    EXPECT_LE(*std::max_element(values.begin() + 2, values.begin() + 25), StopScoring::MARK_ABOVE);
    const int marked = StopScoring::Run(track);
    EXPECT_EQ(marked, std::count_if(values.begin(), values.end(),
                                    [](int value) { return value > StopScoring::MARK_ABOVE; }));
    // No point was filtered beforehand, so a score and its point share an index, and the reason
    // stored is the score itself.
    const auto first = std::find(values.begin(), values.end(), inStop) - values.begin();
    EXPECT_EQ(track.GetTrackData().points[first].GetFilterReason(), inStop);
}

TEST(StopScoringTest, FilteredPointSharingARecordsTimeKeepsItsReason)
{
    std::vector<TrackPoint> points = RideWithStop();
    CountingTrack plain(points);
    const std::vector<int> values = StopScoring::Score(LocalFilterSet(plain).records);
    const auto high = std::find_if(values.begin(), values.end(),
                                   [](int value) { return value > StopScoring::MARK_ABOVE; });
    ASSERT_NE(high, values.end());
    const int at = static_cast<int>(high - values.begin());
    // The copy keeps the time of a point that Run will mark, but lies aside and is already
    // filtered, so it adds no record and leaves the scores as they were.
    TrackPoint shadow = points[at];
    shadow.position.y += 0.001;
    shadow.SetFilterReason(FilterReason::SPIKE);
    // The copy goes in front, which moves the scored point to at + 1. Finding the point by time
    // alone would hit the copy first and overwrite its reason.
    points.insert(points.begin() + at, shadow);
    CountingTrack track(points);
    StopScoring::Run(track);
    EXPECT_EQ(track.GetTrackData().points[at].GetFilterReason(), FilterReason::SPIKE);
    EXPECT_EQ(track.GetTrackData().points[at + 1].GetFilterReason(), *high);
    EXPECT_FALSE(track.GetTrackData().points[at + 1].IsValid());
}
