// The filter by value: the limits, the test of a track, the window run and the typed rows.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "app/document/model/FilterReasons.h"
#include "app/filters/FilterReasonTable.h"
#include "app/filters/FilterResources.h"
#include "app/filters/ParameterFilterImpl.h"
#include "app/filters/PointFilterRun.h"
#include "app/filters/ValueFilterRows.h"
#include "app/filters/tests/FilterTestPoints.h"

using namespace FilterTestPoints;

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

// The threshold is a magnitude while the value carries its sign: a braking limit of 3 is tried
// against -3.1.
struct LimitCase
{
    int kind;
    double threshold;
    double value;
    bool rejected;
};

// Fills just the field that the kind is judged by and leaves the rest at their defaults; both
// speed kinds take the default branch.
TrackPointEx WithValue(int kind, double value)
{
    TrackPointEx point;
    switch (kind) {
        case FilterReason::HIGH_BRAKE_ACCEL:
        case FilterReason::HIGH_FORWARD_ACCEL:
            point.accelerationTang = static_cast<float>(value);
            break;
        case FilterReason::HIGH_RADIAL_ACCEL:
            point.accelerationNorm = static_cast<float>(value);
            break;
        case FilterReason::SMALL_DISTANCE:
            point.legLength = value;
            break;
        default:
            point.speed = static_cast<float>(value);
    }
    return point;
}

std::vector<TrackPoint> WithOutlier(int count, int outlier)
{
    // 5 m/s, 18 km/h; the outlier lies 300 m off the way.
    std::vector<TrackPoint> points = Line(count);
    // East and time stay those the point had on the line, so only the 300 m sideways make the legs
    // into and out of it fast.
    points[outlier] = Metres(outlier * 5, 300, outlier + 1);
    return points;
}

// Counts every window the run asks about and the times of the points it was asked about.
struct RecordingTest
{
    std::vector<int> sizes;
    std::vector<double> tested;
    // Returned for each window. Left at its default it rejects nothing, so a run only records.
    Filter::Result answer;

    Filter::Result operator()(const TrackI& window)
    {
        sizes.push_back(window.GetPointCount());
        // Starts at 1, so the first point of a window is never recorded. Times are noted relative
        // to the start of the track, which for Line makes them 1, 2, 3 and so on.
        for (int i = 1; i < window.GetPointCount(); ++i) {
            TrackPoint point;
            window.GetPoint(i, point);
            tested.push_back(point.time.GetAbsSeconds() - SeededTracks::START_SECONDS);
        }
        return answer;
    }
};

}  // namespace

TEST(ValueFilterTest, EachKindIsStrictAtItsLimitAndKeepsNaN)
{
    // Each limit is tried just beyond and exactly at its value. The values at the limits are whole
    // numbers, which float holds exactly, so rounding cannot tip them over. Braking at +5 shows
    // that speeding up never counts as braking.
    const LimitCase cases[] = {
        {FilterReason::HIGH_BRAKE_ACCEL, 3, -3.1, true},
        {FilterReason::HIGH_BRAKE_ACCEL, 3, -3.0, false},
        {FilterReason::HIGH_BRAKE_ACCEL, 3, 5, false},
        {FilterReason::HIGH_FORWARD_ACCEL, 3, 3.1, true},
        {FilterReason::HIGH_FORWARD_ACCEL, 3, 3.0, false},
        {FilterReason::HIGH_RADIAL_ACCEL, 2, 2.5, true},
        {FilterReason::HIGH_RADIAL_ACCEL, 2, 2, false},
        {FilterReason::SMALL_DISTANCE, 10, 9.9, true},
        {FilterReason::SMALL_DISTANCE, 10, 10, false},
        {FilterReason::HIGH_SPEED, 50, 50.5, true},
        {FilterReason::HIGH_SPEED, 50, 50, false},
        {FilterReason::LOW_SPEED, 5, 4.5, true},
        {FilterReason::LOW_SPEED, 5, 5, false},
    };
    for (const LimitCase& c : cases) {
        BasicFilterList filters;
        // The reason is passed apart from the kind; adding 100 makes them differ, so a filter that
        // reported its kind instead would fail.
        ASSERT_TRUE(MakeBasicFilter(filters, 100 + c.kind, c.threshold, c.kind));
        EXPECT_EQ(filters.back()->GetReason(), 100 + c.kind);
        EXPECT_EQ(filters.back()->Test(WithValue(c.kind, c.value)),
                  c.rejected ? BasicFilter::REJECT_THIS : BasicFilter::KEEP)
            << c.kind << " " << c.value;
        // Comparisons with NaN are false, so a filter must reject on "beyond the limit"; written
        // as "keep when within the limit" it would throw out points whose value is unknown.
        EXPECT_EQ(filters.back()->Test(WithValue(c.kind, NaN)), BasicFilter::KEEP) << c.kind;
    }
    BasicFilterList none;
    // A kind that is no limit by value must add nothing to the list, not even an empty entry.
    for (int kind : {0, 1, 2, 9, 91})
        EXPECT_FALSE(MakeBasicFilter(none, 7, 1, kind));
    EXPECT_TRUE(none.empty());
}

TEST(ValueFilterTest, FirstRejectingFilterDecides)
{
    // 18 km/h, then 90 km/h into the last point.
    CountingTrack track(
        {Metres(0, 0, 1), Metres(5, 0, 2), Metres(10, 0, 3), Metres(15, 0, 4), Metres(40, 0, 5)});
    // The last leg is 25 m in one second, 90 km/h; the legs before it stay below even the lowest
    // limit of 30. With 80 and 30 both filters reject and the first gives its reason, 107; with
    // 100 and 30 the first lets the point pass and the second decides, 207.
    const struct
    {
        double first, second;
        int reason;
    } cases[] = {{80, 30, 107}, {100, 30, 207}, {30, 80, 107}};
    for (const auto& c : cases) {
        ParameterFilterImpl filter;
        MakeBasicFilter(filter.GetFilters(), 107, c.first, FilterReason::HIGH_SPEED);
        MakeBasicFilter(filter.GetFilters(), 207, c.second, FilterReason::HIGH_SPEED);
        const Filter::Result result = filter.Test(track);
        EXPECT_EQ(result.index, 4);
        EXPECT_EQ(result.reason, c.reason) << c.first;
    }
    // Two points are never enough.
    ParameterFilterImpl all;
    // No speed here reaches a million km/h, so this lower limit would reject whatever is tested;
    // -1 therefore shows that nothing was.
    MakeBasicFilter(all.GetFilters(), 108, 1e6, FilterReason::LOW_SPEED);
    CountingTrack two({Metres(0, 0, 1), Metres(500, 0, 2)});
    EXPECT_EQ(all.Test(two).index, -1);
}

TEST(ValueFilterTest, OutlierLeavesAndItsNeighboursAreJudgedAgain)
{
    FilterReasonTable reasons;
    const int reason = reasons.Register(FilterReason::HIGH_SPEED, L"Speed >50 km/h");
    ASSERT_EQ(reason, 107);
    ParameterFilterImpl filter;
    MakeBasicFilter(filter.GetFilters(), reason, 50, FilterReason::HIGH_SPEED);
    CountingTrack track(WithOutlier(12, 6));
    // The legs into and out of point 6 are both about 1080 km/h, so point 7 is too fast as well at
    // first. Once 6 has gone, 7 is measured from 5, 10 m in 2 s or 18 km/h, and stays.
    const int marked =
        PointFilterRun::Run([&filter](const TrackI& window) { return filter.Test(window); }, track);
    EXPECT_EQ(marked, 1);
    EXPECT_EQ(track.GetTrackData().points[6].GetFilterReason(), 107);
    EXPECT_EQ(track.GetNav().GetValidCount(), 11);
    // The track is told once for the whole run.
    EXPECT_EQ(track.updates, 1);
}

TEST(ValueFilterTest, WindowsOfTheRun)
{
    {
        CountingTrack five(Line(5));
        RecordingTest test;
        // Passed by reference, since the notes would otherwise end up in a copy and the vectors
        // here stay empty.
        PointFilterRun::Run(boost::ref(test), five);
        EXPECT_EQ(test.sizes, std::vector<int>{5});
        EXPECT_EQ(test.tested, (std::vector<double>{2, 3, 4, 5}));
        EXPECT_EQ(five.updates, 0);
    }
    {
        CountingTrack seven(Line(7));
        RecordingTest test;
        PointFilterRun::Run(boost::ref(test), seven);
        // Seven points give 7 - 5 + 1 = 3 windows, as five points moved on by one each time.
        EXPECT_EQ(test.sizes, (std::vector<int>{5, 5, 5}));
    }
    ParameterFilterImpl all;
    // Rejects any speed, so an unmarked track means that it was too short to be tested.
    MakeBasicFilter(all.GetFilters(), 108, 1e6, FilterReason::LOW_SPEED);
    for (int count : {0, 1, 2}) {
        CountingTrack few(Line(count));
        EXPECT_EQ(
            PointFilterRun::Run([&all](const TrackI& window) { return all.Test(window); }, few), 0);
        EXPECT_EQ(few.updates, 0);
        EXPECT_EQ(few.GetNav().GetValidCount(), count);
    }
    // Answers that point outside the window (1 at the first point, 3 at the last) are ignored.
    for (int index : {-1, 5}) {
        // Eight points, so that full windows of five are asked about; their indexes run from 0 to
        // 4, and 5 is the first one past the end.
        CountingTrack track(Line(8));
        RecordingTest test;
        test.answer = {index, 107};
        EXPECT_EQ(PointFilterRun::Run(boost::ref(test), track), 0);
        EXPECT_EQ(track.GetNav().GetValidCount(), 8);
    }
    // Filtered points take no part.
    std::vector<TrackPoint> points = Line(6);
    // Point 2 carries second 3. Without it five valid points remain, just one window, and second 3
    // is missing from the times tested.
    points[2].SetFilterReason(FilterReason::SPIKE);
    CountingTrack filtered(points);
    RecordingTest test;
    PointFilterRun::Run(boost::ref(test), filtered);
    EXPECT_EQ(test.tested, (std::vector<double>{2, 4, 5, 6}));
}

TEST(ValueFilterTest, TypedRowsBecomeFilters)
{
    // Has to come first: the conditions and labels compared below are built from these texts.
    RegisterFilterResources();
    struct Case
    {
        UnitsConv::MeasuringSystem system;
        std::vector<std::wstring> texts;
        std::vector<ValueFilterRows::Record> expected;
    };
    // The position of a text picks its row: 0 is distance, 1 top speed, 3 forward, 4 braking and 5
    // radial acceleration. Empty, zero, negative and non-numeric texts give no record, and the
    // others keep the order of the rows. The condition shows the number as typed with its unit,
    // while the threshold is converted to metres, km/h or m/s^2: 10 ft becomes 3.048.
    const Case cases[] = {
        {UnitsConv::METRIC, {L"", L"0", L"-5", L"abc", L"", L""}, {}},
        {UnitsConv::METRIC,
         {L"", L"50", L"", L"", L"", L""},
         {{FilterReason::HIGH_SPEED, L"Speed >50 km/h", 50}}},
        {UnitsConv::FEET_AND_MILES,
         {L"10", L"50", L"", L"", L"3", L""},
         {{FilterReason::SMALL_DISTANCE, L"Distance < 10 ft",
           UnitsConv::UnitsToMeters(10, UnitsConv::FEET)},
          {FilterReason::HIGH_SPEED, L"Speed >50 mph", UnitsConv::UnitsToKmh(50, UnitsConv::MPH)},
          {FilterReason::HIGH_BRAKE_ACCEL, L"Braking accel. > 3 ft/s^2",
           UnitsConv::UnitsToMs2(3, UnitsConv::FEET_PER_SECOND2)}}},
        {UnitsConv::METRIC,
         {L"2.5", L"", L"", L"1.5", L"", L"4"},
         {{FilterReason::SMALL_DISTANCE, L"Distance < 2.5 m", 2.5},
          {FilterReason::HIGH_FORWARD_ACCEL, L"Forward accel. > 1.5 m/s^2", 1.5},
          {FilterReason::HIGH_RADIAL_ACCEL, L"Radial accel. > 4 m/s^2", 4}}},
    };
    for (const Case& c : cases) {
        const std::vector<ValueFilterRows::Record> records =
            ValueFilterRows::GetFilters(c.texts, c.system);
        // Stops here on a mismatch, as the loop indexes both lists by the same i.
        ASSERT_EQ(records.size(), c.expected.size());
        for (size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].kind, c.expected[i].kind);
            EXPECT_EQ(records[i].condition, c.expected[i].condition);
            EXPECT_NEAR(records[i].threshold, c.expected[i].threshold, 1e-9);
        }
    }
    // The unit in the label follows the measuring system, not the row alone.
    EXPECT_EQ(ValueFilterRows::LabelText(ValueFilterRows::ROWS[1], UnitsConv::FEET_AND_MILES),
              L"Max. speed (mph):");
    EXPECT_EQ(ValueFilterRows::LabelText(ValueFilterRows::ROWS[0], UnitsConv::METRIC),
              L"Min. distance (m):");
    EXPECT_EQ(ValueFilterRows::LabelText(ValueFilterRows::ROWS[4], UnitsConv::METRIC),
              L"Max. braking acceleration (m/s^2):");
}
