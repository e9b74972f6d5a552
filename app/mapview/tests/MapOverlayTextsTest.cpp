// The overlay texts and the scale bar's choice, by table.
#include <gtest/gtest.h>

#include "app/mapview/overlays/MapOverlayTexts.h"
#include "app/mapview/trackview/MapViewResources.h"
#include "commonui/tests/UnitsTestEnv.h"
#include "testsupport/ScopedTimeZone.h"

using namespace MapOverlayTexts;

namespace {

// Runs the units set-up of the base class first and then registers the map view's resources.
class MapOverlayTextsTest : public UnitsTest
{
protected:
    void SetUp() override
    {
        UnitsTest::SetUp();
        RegisterMapViewResources();
    }
};

}  // namespace

TEST_F(MapOverlayTextsTest, ScaleTextTakesDecimalsByItsSizeInTheSmallUnit)
{
    // The smaller the number, the more decimals: three for 0.05, two for 0.5, one for 5 and none
    // for 20000. What counts is the value after conversion: 0.02 m is 0.0656 ft and so shows three
    // decimals, 0.066. Systems with nautical miles still use their small unit here, feet or
    // metres.
    const struct
    {
        double mpp;
        UnitsConv::MeasuringSystem system;
        const wchar_t* text;
    } rows[] = {
        {0.05, UnitsConv::METRIC, L"0.050 mpp"},
        {0.5, UnitsConv::METRIC, L"0.50 mpp"},
        {5, UnitsConv::METRIC, L"5.0 mpp"},
        {20000, UnitsConv::METRIC, L"20000 mpp"},
        {1, UnitsConv::FEET_AND_MILES, L"3.3 ft/px"},
        {0.02, UnitsConv::FEET_AND_NAUTICAL_MILES, L"0.066 ft/px"},
        {3, UnitsConv::METRES_AND_NAUTICAL_MILES, L"3.0 mpp"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ScaleText(row.mpp, row.system), row.text) << row.mpp;
    // Comes after the table, because from here on numbers are written with a decimal comma.
    Locale::Initialize("de_DE");
    EXPECT_EQ(ScaleText(0.05, UnitsConv::METRIC), L"0,050 mpp");
}

TEST_F(MapOverlayTextsTest, ScaleBarIsTheLongestRoundLengthWithin160Pixels)
{
    // At 0.05 metres per pixel, 160 pixels hold 8 m; the longest round length within that is 5 m,
    // which takes 5 / 0.05 = 100 pixels. At 2 metres per pixel 0.1 mile, or 160.93 m, takes 80.47
    // pixels, and 0.2 miles would already be too long. In the rows where nothing is found, the
    // fields after the flag are only fillers.
    const struct
    {
        double mpp;
        UnitsConv::MeasuringSystem system;
        bool found;
        double length;
        UnitsConv::DistanceUnits units;
        double pixels;
        const wchar_t* text;
    } rows[] = {
        // 10 m would need 200 pixels; no kilometre fits.
        {0.05, UnitsConv::METRIC, true, 5, UnitsConv::METRES, 100, L"5 m"},
        {10, UnitsConv::METRIC, true, 1, UnitsConv::KILOMETRES, 100, L"1 km"},
        // 0.5 km would be 100 pixels, but kilometres start at 1.
        {5, UnitsConv::METRIC, true, 500, UnitsConv::METRES, 100, L"500 m"},
        {100, UnitsConv::METRIC, true, 10, UnitsConv::KILOMETRES, 100, L"10 km"},
        {0.02, UnitsConv::METRIC, true, 2, UnitsConv::METRES, 100, L"2 m"},
        // 0.1 mile is 160.9 pixels: too long, so feet.
        {1, UnitsConv::FEET_AND_MILES, true, 500, UnitsConv::FEET, 152.4, L"500 ft"},
        {2, UnitsConv::FEET_AND_MILES, true, 0.1, UnitsConv::MILES, 80.4672, L"0.1 mi"},
        {2, UnitsConv::METRES_AND_NAUTICAL_MILES, true, 0.1, UnitsConv::NAUTICAL_MILES, 92.6,
         L"0.1 nmi"},
        // 2000 km is 83 pixels at the largest scale; 0.05 m exceeds 160 pixels below 0.0003.
        {24000, UnitsConv::METRIC, true, 2000, UnitsConv::KILOMETRES, 83.33, L"2000 km"},
        {0.0001, UnitsConv::METRIC, false, 0, UnitsConv::METRES, 0, L""},
        {0.0, UnitsConv::METRIC, false, 0, UnitsConv::METRES, 0, L""},
    };
    for (const auto& row : rows) {
        ScaleBar bar;
        // Checked before the bar is read, as its fields mean something only when a length was
        // found. A scale of 0 must be refused as well, since no length has a pixel size there.
        ASSERT_EQ(ChooseScaleBar(row.mpp, row.system, bar), row.found) << row.mpp;
        if (!row.found)
            continue;
        // The length is one of a set of round numbers and can be compared exactly. The pixels come
        // out of a division, such as 2000000 / 24000 = 83.333, and need a tolerance.
        EXPECT_EQ(bar.length, row.length) << row.mpp;
        EXPECT_EQ(bar.units, row.units) << row.mpp;
        EXPECT_NEAR(bar.pixels, row.pixels, 0.01) << row.mpp;
        EXPECT_EQ(ScaleBarText(bar), row.text) << row.mpp;
    }
    // Built by hand to see the text of a length below one, which keeps two decimals here.
    EXPECT_EQ(ScaleBarText({0.05, UnitsConv::METRES, 1}), L"0.05 m");
}

TEST_F(MapOverlayTextsTest, FrameRateRoundsToTwoDecimalsBelowOneElseToOne)
{
    // 0.995 already counts as one and so takes a single decimal: 1.0, not 1.00. 0.994 stays below
    // and gives 0.99.
    const struct
    {
        double fps;
        const wchar_t* text;
    } rows[] = {{0.994, L"0.99 fps"},
                {29.996, L"30.0 fps"},
                {0, L"0.00 fps"},
                {0.995, L"1.0 fps"},
                {12.34, L"12.3 fps"}};
    for (const auto& row : rows)
        EXPECT_EQ(FpsText(row.fps), row.text) << row.fps;
    Locale::Initialize("de_DE");
    EXPECT_EQ(FpsText(0.994), L"0.99 fps") << "a diagnostic keeps its decimal point";
}

TEST_F(MapOverlayTextsTest, PointLabelShowsSpeedThenLocalTimeAndDate)
{
    // Fixes the zone, so the local time in the label is 14:03:05 on every machine.
    ScopedTimeZone zone("UTC");
    // A default Time holds no time. The label then says only that, and the speed is left out too.
    EXPECT_EQ(PointLabelText(8.5, Time()), L"No time");
    const Time time(2024, 5, 17, 14, 3, 5, 0);
    const std::wstring text = PointLabelText(8.5, time);
    // The label is split at its first line break: the speed stands before it, the time and date
    // after it. The date is taken from Locale because its form depends on the language.
    EXPECT_EQ(text.substr(0, text.find(L'\n')), L"8.5 km/h");
    EXPECT_EQ(text.substr(text.find(L'\n') + 1), L"14:03:05, " + Locale::GetDateString(time, true));
    // Line breaks stand only between the parts, so there is none at the end, and no parts give an
    // empty text.
    EXPECT_EQ(TrackLabelText({L"ride.gpx", L"Morning", L"Segment 2"}),
              L"ride.gpx\nMorning\nSegment 2");
    EXPECT_EQ(TrackLabelText({}), L"");
}
