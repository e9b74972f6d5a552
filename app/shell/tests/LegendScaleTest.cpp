// The legend's scale, range and title as functions of their inputs.
#include "app/shell/infopanes/LegendScale.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "app/shell/startup/ShellResources.h"
#include "core/Locale.h"
#include "core/UnitsConv.h"

namespace {

// Ticks without a label are left out, so an index into the result counts labels, not ticks.
std::vector<std::wstring> Labels(const std::vector<LegendTick>& ticks)
{
    std::vector<std::wstring> labels;
    for (const LegendTick& tick : ticks) {
        if (!tick.label.empty())
            labels.push_back(tick.label);
    }
    return labels;
}

// Sets up a scale as MakeTicks needs it: LegendTickRange fills the range from the palette's
// bounds, then come the bar's measures. The layout serves only for its margin, and barHeight is
// the bar's own height here. With a text height of 13 the spacing is 5 + 13 = 18.
LegendScale Request(double minimum, double maximum, int code, int system, int barHeight,
                    int textHeight)
{
    const LegendLayout layout = LegendLayout::Compute(200, barHeight, 20, textHeight);
    LegendScale scale;
    LegendTickRange(minimum, maximum, code, system, scale);
    scale.barHeight = barHeight;
    scale.labelSpacing = layout.margin + textHeight;
    scale.textHeight = textHeight;
    return scale;
}

// Every tick sits at the row of its own value on the bar.
void ExpectPlacedOnTheBar(const LegendScale& scale, const std::vector<LegendTick>& ticks)
{
    for (const LegendTick& tick : ticks) {
        // The small tolerance allows for rounding in the unit conversion.
        EXPECT_GE(tick.value, scale.barLower - 1e-6);
        EXPECT_LE(tick.value, scale.barUpper + 1e-6);
        // barLower falls on row 0 and barUpper on the last row, barHeight - 1, with fractions cut
        // off: on a bar of 300 rows from 0 to 200, the value 100 gives 149.5 and so row 149.
        const double row = (tick.value - scale.barLower) / (scale.barUpper - scale.barLower) *
                           (scale.barHeight - 1);
        EXPECT_EQ(tick.y, static_cast<int>(row)) << tick.value;
    }
}

}  // namespace

TEST(LegendScaleTest, SpeedUpTo200KmhOnA300PixelBar)
{
    const LegendLayout layout = LegendLayout::Compute(200, 400, 24, 13);
    EXPECT_EQ(layout.margin, 5);
    EXPECT_EQ(layout.barLeft, 5);
    EXPECT_EQ(layout.barTop, 23);
    EXPECT_EQ(layout.barWidth, 152);   // 200 - 24 - 17.5 - 6
    EXPECT_EQ(layout.barHeight, 370);  // 400 - 23 - 6.5

    LegendScale scale = Request(0, 200, 2, UnitsConv::METRIC, 300, 13);
    EXPECT_EQ(scale.labelSpacing, 18);
    const std::vector<LegendTick> ticks = scale.MakeTicks();
    EXPECT_EQ(scale.majorStep, 20);
    EXPECT_EQ(scale.minorStep, 5);
    // 0 to 200 in minor steps of 5 makes 40 gaps and 41 ticks; the last one sits on row 299.
    ASSERT_EQ(ticks.size(), 41u);
    EXPECT_EQ(ticks[1].value, 5);
    EXPECT_FALSE(ticks[1].major);
    EXPECT_EQ(ticks.back().y, 299);
    std::vector<std::wstring> expected;
    for (int v = 0; v <= 200; v += 20)
        expected.push_back(std::to_wstring(v));
    EXPECT_EQ(Labels(ticks), expected);
}

TEST(LegendScaleTest, StepChoiceByTable)
{
    // The notes on the rows fit k = barHeight / spacing and d = span / k, both cut to whole
    // numbers: 300 / 18 gives 16, then 200 / 16 gives 12, 150 / 16 gives 9 and 10 / 16 gives 0.
    // The major step chosen is above d, which keeps labels at least a spacing apart: 20 units of
    // 200 on 300 rows are 30 rows.
    const struct
    {
        double lower, upper;
        int barHeight, spacing;
        bool chosen;
        int major, minor;
    } rows[] = {
        {0, 200, 300, 18, true, 20, 5},     // d = 12
        {0, 10, 300, 18, true, 5, 1},       // d = 0
        {0, 100000, 300, 18, false, 0, 0},  // d above 5000
        {0, 200, 30, 18, false, 0, 0},      // k = 1
        {0, 200, 300, 0, false, 0, 0},      // no spacing
        {5, 5, 300, 18, false, 0, 0},       // no span
        {-100, 50, 300, 18, true, 10, 2},   // d = 9
    };
    for (const auto& row : rows) {
        LegendScale scale;
        scale.lower = row.lower;
        scale.upper = row.upper;
        scale.barHeight = row.barHeight;
        scale.labelSpacing = row.spacing;
        // When no steps can be chosen, both must stay 0.
        EXPECT_EQ(scale.ChooseSteps(), row.chosen) << row.upper;
        EXPECT_EQ(scale.majorStep, row.major) << row.upper;
        EXPECT_EQ(scale.minorStep, row.minor) << row.upper;
    }
}

TEST(LegendScaleTest, ANegativeRangeTicksItsNegativeValuesFirst)
{
    LegendScale scale = Request(-100, 50, 3, UnitsConv::METRIC, 300, 13);
    const std::vector<LegendTick> ticks = scale.MakeTicks();
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.front().value, -100);
    EXPECT_EQ(ticks.front().y, 0);
    EXPECT_EQ(ticks.back().value, 50);
    // Strictly ascending values also rule out a second tick at 0, where the negative and positive
    // parts meet.
    for (size_t i = 1; i < ticks.size(); ++i)
        EXPECT_LT(ticks[i - 1].value, ticks[i].value);
    EXPECT_EQ(Labels(ticks).front(), L"-100");
    // With a major step of 10, the labels from -100 upwards reach 0 at index 10.
    EXPECT_EQ(Labels(ticks)[10], L"0");
    EXPECT_EQ(Labels(ticks).back(), L"50");
}

TEST(LegendScaleTest, CrowdedLabelsAreThinned)
{
    // Only the two ends, closer than a text height: the lower one goes.
    LegendScale two = Request(-50, 200, 2, UnitsConv::METRIC, 20, 25);
    // Only one spacing of 18 fits into 20 rows, as in the k = 1 row of the table above, so there
    // are no steps. The two ends are 19 rows apart, less than the text height of 25, and the upper
    // label wins.
    two.labelSpacing = 18;
    EXPECT_EQ(Labels(two.MakeTicks()), std::vector<std::wstring>({L"200"}));

    // A top value just above a major one: the major one below it goes.
    LegendScale top = Request(0, 203, 2, UnitsConv::METRIC, 300, 13);
    // 200 lies on row 294 and 203 on row 299, 5 rows apart for a text 13 high, so 200 loses its
    // label and 180 comes before 203.
    std::vector<std::wstring> labels = Labels(top.MakeTicks());
    EXPECT_EQ(labels.back(), L"203");
    EXPECT_EQ(labels[labels.size() - 2], L"180");

    // A bottom value just below 0 crowds 0, which goes.
    LegendScale bottom = Request(-3, 200, 2, UnitsConv::METRIC, 300, 13);
    // 0 lies on row 4, too near to -3 on row 0, while 20 is on row 33 and keeps its label.
    labels = Labels(bottom.MakeTicks());
    EXPECT_EQ(labels[0], L"-3");
    EXPECT_EQ(labels[1], L"20");
}

TEST(LegendScaleTest, MilesPerHourRoundTheTopUpAndTickNothingAboveTheBar)
{
    LegendScale scale = Request(0, 200, 2, UnitsConv::FEET_AND_MILES, 300, 13);
    // 200 km/h are about 124.3 mph. The range is rounded up to 125, but the bar still ends at
    // 124.3, so a tick at 125 would lie above it. The last tick is the minor one at 124, and the
    // last label stays 120.
    EXPECT_EQ(scale.upper, 125);
    EXPECT_NEAR(scale.barUpper, 124.3, 0.05);
    const std::vector<LegendTick> ticks = scale.MakeTicks();
    ExpectPlacedOnTheBar(scale, ticks);
    EXPECT_EQ(ticks.back().value, 124);
    EXPECT_FALSE(ticks.back().major);
    EXPECT_EQ(Labels(ticks).back(), L"120");
}

TEST(LegendScaleTest, ElevationInOtherSystemsIsLabelledAtItsOwnColours)
{
    // 500 m are about 1640 ft, so in feet the topmost label is 1600, somewhat below the bar's end;
    // in metres it is the end itself.
    const struct
    {
        int system;
        int top;
    } rows[] = {
        {UnitsConv::FEET_AND_MILES, 1600},
        {UnitsConv::METRES_AND_NAUTICAL_MILES, 500},
        {UnitsConv::FEET_AND_NAUTICAL_MILES, 1600},
    };
    for (const auto& row : rows) {
        LegendScale scale = Request(0, 500, 3, row.system, 300, 13);
        const std::vector<LegendTick> ticks = scale.MakeTicks();
        ExpectPlacedOnTheBar(scale, ticks);
        const std::vector<std::wstring> labels = Labels(ticks);
        ASSERT_GE(labels.size(), 3u) << row.system;
        EXPECT_EQ(labels.front(), L"0");
        // Compared through Locale, so that the test does not fix how a number such as 1600 is
        // written.
        EXPECT_EQ(labels.back(), Locale::GetIntString(row.top)) << row.system;
    }
}

TEST(LegendScaleTest, APositiveLowerBoundIsTheFirstTick)
{
    // 50 is no multiple of 20, the major step a span of 200 gets in the table above, so the bound
    // needs a tick and a label of its own.
    LegendScale scale = Request(50, 250, 3, UnitsConv::METRIC, 300, 13);
    const std::vector<LegendTick> ticks = scale.MakeTicks();
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.front().value, 50);
    EXPECT_EQ(ticks.front().y, 0);
    EXPECT_EQ(ticks.front().label, L"50");
    EXPECT_GT(ticks[1].value, 50);
    ExpectPlacedOnTheBar(scale, ticks);
}

// Palettes may name any number: the ticks stay few, on the bar and labelled with whole numbers
// a label can hold, or there are none.
TEST(LegendScaleTest, HugeAndBrokenRangesGiveFewTicksOrNone)
{
    const double huge = 1e11, inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The rows cover a huge span, a small span far from 0, where doubles and integers run into
    // their limits, infinite ends and NaN on either side.
    const struct
    {
        double minimum, maximum;
        int system;
    } rows[] = {{0, huge, UnitsConv::METRIC},         {-huge, huge, UnitsConv::METRIC},
                {huge, huge + 50, UnitsConv::METRIC}, {-huge, -huge + 50, UnitsConv::METRIC},
                {0, 1e300, UnitsConv::METRIC},        {-1e300, 1e300, UnitsConv::METRIC},
                {0, huge, UnitsConv::FEET_AND_MILES}, {-huge, 0, UnitsConv::FEET_AND_MILES},
                {0, inf, UnitsConv::METRIC},          {-inf, inf, UnitsConv::METRIC},
                {nan, 10, UnitsConv::METRIC},         {0, nan, UnitsConv::FEET_AND_MILES}};
    for (const auto& row : rows) {
        for (int code : {2, 3, 6}) {
            LegendScale scale = Request(row.minimum, row.maximum, code, row.system, 300, 13);
            const std::vector<LegendTick> ticks = scale.MakeTicks();
            // Names the failing case, as the twelve ranges and three codes make 36 combinations.
            const std::string what = std::to_string(row.minimum) + ".." +
                                     std::to_string(row.maximum) + " code " + std::to_string(code);
            // At most one tick for each row of the bar. An empty list passes as well, and the loop
            // below then checks nothing.
            EXPECT_LE(ticks.size(), 300u) << what;
            EXPECT_GE(scale.lower, -kLegendValueLimit) << what;
            EXPECT_LE(scale.upper, kLegendValueLimit) << what;
            for (const LegendTick& tick : ticks) {
                EXPECT_GE(tick.y, 0) << what;
                EXPECT_LT(tick.y, 300) << what;
                EXPECT_LE(std::fabs(tick.value), kLegendValueLimit) << what;
            }
        }
    }
    // A plain range test does not catch NaN, since every ordered comparison with it is false; it
    // has to come out as 0.
    EXPECT_EQ(ClampLegendValue(nan), 0.0);
    EXPECT_EQ(ClampLegendValue(-inf), -kLegendValueLimit);
    EXPECT_EQ(ClampLegendValue(12.5), 12.5);
}

TEST(LegendScaleTest, TitlesByParameterCode)
{
    RegisterShellResources();
    // Codes 2 and 9 both show a speed, 10 and 11 both degrees. Codes 1 and 4 have no unit, and the
    // title then ends without a comma.
    const struct
    {
        int code;
        int system;
        int temperature;
        const wchar_t* title;
    } rows[] = {
        {2, UnitsConv::METRIC, 0, L"Pal, km/h"},     {9, UnitsConv::FEET_AND_MILES, 0, L"Pal, mph"},
        {3, UnitsConv::METRIC, 0, L"Pal, m"},        {3, UnitsConv::FEET_AND_MILES, 0, L"Pal, ft"},
        {5, UnitsConv::METRIC, 0, L"Pal, %"},        {6, UnitsConv::METRIC, 0, L"Pal, bpm"},
        {7, UnitsConv::METRIC, 0, L"Pal, rpm"},      {10, UnitsConv::METRIC, 0, L"Pal, degrees"},
        {11, UnitsConv::METRIC, 0, L"Pal, degrees"}, {1, UnitsConv::METRIC, 0, L"Pal"},
        {4, UnitsConv::METRIC, 0, L"Pal"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(LegendTitle(L"Pal", LegendUnitText(row.code, row.system, row.temperature)),
                  row.title)
            << row.code;
    }
    // An empty palette name leaves the unit alone, again without a comma.
    EXPECT_EQ(LegendTitle(L"", L"km/h"), L"km/h");
    // Code 8 depends on the temperature unit, the third argument, and not on the system. The test
    // asks only that the two texts exist and differ, not how they read.
    const std::wstring celsius = LegendUnitText(8, 0, UnitsConv::CELSIUS);
    const std::wstring fahrenheit = LegendUnitText(8, 0, UnitsConv::FAHRENHEIT);
    EXPECT_FALSE(celsius.empty());
    EXPECT_NE(celsius, fahrenheit);
}
