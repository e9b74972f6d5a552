/*
 * Checks how colour stops become a table of colours and how values are looked up. A range mixer is
 * used in a fixed order: AddStop for each stop, then Build with the step, then GetColor or
 * GetTable. The last test covers the blending of two colours and the mixer of a single colour.
 */
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "app/mapview/palettes/ColorMixer.h"

namespace {

const RgbTriple BLUE{0, 0, 255};
const RgbTriple RED{255, 0, 0};

std::vector<double> TableValues(const RangeColorMixer& mixer)
{
    std::vector<double> values;
    for (const auto& entry : mixer.GetTable())
        values.push_back(entry.second);
    return values;
}

}  // namespace

TEST(RangeColorMixer, BuildsOneEntryPerStep)
{
    RangeColorMixer mixer;
    mixer.AddStop(RED, 10);
    mixer.AddStop(BLUE, 0);  // stops are sorted by value
    mixer.Build(2.5);
    EXPECT_EQ(TableValues(mixer), (std::vector<double>{0, 2.5, 5, 7.5, 10}));
    // The entry at 5 lies halfway, so red and blue are both 127.5, which rounds up to 128.
    EXPECT_EQ(mixer.GetTable()[2].first, (RgbTriple{128, 0, 128}));
    EXPECT_EQ(mixer.GetMinimum(), 0.0);
    EXPECT_EQ(mixer.GetMaximum(), 10.0);

    RangeColorMixer single;
    single.AddStop(RED, 3);
    single.Build(1);
    EXPECT_TRUE(single.GetTable().empty());
    EXPECT_EQ(single.GetColor(3), 0xFFFF0000u);  // the one stop's colour
    EXPECT_EQ(RangeColorMixer().GetColor(1), RangeColorMixer::NO_RANGE_COLOR);
}

TEST(RangeColorMixer, ValuesOutsideTheStopsTakeTheEndColoursAndNoValueNone)
{
    RangeColorMixer mixer;
    mixer.AddStop(BLUE, 0);
    mixer.AddStop(RED, 10);
    mixer.Build(1);
    // The values of 1e12 divided by the step of 1 are far beyond an int, so a lookup must limit
    // them before using them as a table position.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        double value;
        std::uint32_t color;
    } rows[] = {{-5, 0xFF0000FF},
                {1e12, 0xFFFF0000},
                {-1e12, 0xFF0000FF},
                {nan, RangeColorMixer::NO_RANGE_COLOR},  // no value is no end of the range
                {10, 0xFFFF0000}};
    for (const auto& row : rows)
        EXPECT_EQ(mixer.GetColor(row.value), row.color) << row.value;
}

TEST(RangeColorMixer, DegenerateStopsAndStepsStayBounded)
{
    RangeColorMixer same;
    same.AddStop(BLUE, 5);
    same.AddStop(RED, 5);
    same.AddStop(RED, 7);
    same.Build(1);  // the pair at one value blends with t = 0
    EXPECT_EQ(same.GetTable().front().first, BLUE);

    RangeColorMixer flat;
    flat.AddStop(BLUE, 5);
    flat.AddStop(RED, 5);
    flat.Build(1);
    // Stops that all share one value span no range, so even that value gets no stop's colour.
    EXPECT_EQ(flat.GetColor(5), RangeColorMixer::NO_RANGE_COLOR);

    // A step of 1e-9 over 100 would need 1e11 entries, and the other steps would never reach the
    // end. The table must stay bounded, still end on the last stop and report a usable step.
    for (double step : {1e-9, 0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        RangeColorMixer fine;
        fine.AddStop(BLUE, 0);
        fine.AddStop(RED, 100);
        fine.Build(step);
        EXPECT_LE(fine.GetTable().size(), size_t(RangeColorMixer::MAX_TABLE_SIZE)) << step;
        EXPECT_EQ(fine.GetTable().back().second, 100.0);
        EXPECT_GT(fine.GetStep(), 0.0);
    }
}

TEST(ColorMixer, BlendRoundsAndClamps)
{
    EXPECT_EQ(BlendColors({0, 0, 0}, {255, 255, 255}, 0.5), (RgbTriple{128, 128, 128}));
    EXPECT_EQ(BlendColors({0, 100, 200}, {255, 255, 255}, 2), (RgbTriple{255, 255, 255}));
    // The factor itself is not limited, only each channel: 0 - 510 and 100 - 310 become 0, while
    // 200 - 110 gives 90.
    EXPECT_EQ(BlendColors({0, 100, 200}, {255, 255, 255}, -2), (RgbTriple{0, 0, 90}));
    EXPECT_EQ(SimpleColorMixer(0x80123456).GetColor(7), 0x80123456u);
}
