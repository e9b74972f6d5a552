#pragma once

#include <string>
#include <vector>

// The scale beside the legend's colour bar: which values get a tick, where, and which ticks
// carry a label. Pure functions of their inputs; no window, no settings.

// The largest value a label shows: labels are whole numbers, and a palette may name any number.
// Tick values lie within -kLegendValueLimit..kLegendValueLimit; the bar keeps the palette's range.
constexpr double kLegendValueLimit = 1e9;

// The value within the labels' range; 0 for a value that is not a number.
double ClampLegendValue(double value);

// One tick: y counts pixels up from the bar's bottom row; an empty label means none.
struct LegendTick
{
    double value = 0.0;
    int y = 0;
    std::wstring label;
    bool major = false;
};

// The values the ticks are picked from (lower..upper, rounded to whole units where the user's
// units call for it) and the range the bar's colours span in those units (barLower..barUpper):
// a tick is placed by the bar's range, and a value outside it gets no tick, so every label sits
// at its own colour.
struct LegendScale
{
    double lower = 0.0;
    double upper = 0.0;
    double barLower = 0.0;
    double barUpper = 0.0;
    int barHeight = 0;
    // Least distance between two labels and the labels' text height, in pixels.
    int labelSpacing = 0;
    int textHeight = 0;
    // Chosen by ChooseSteps; 0 when no step fits.
    int majorStep = 0;
    int minorStep = 0;

    // Picks the steps from the table of (major, minor) pairs; false when none fits.
    bool ChooseSteps();
    // The values to tick, ascending: from a negative lower bound through 0, or from a positive
    // lower bound, in minor steps, each bound included.
    std::vector<double> TickValues() const;
    // ChooseSteps, then the ticks of TickValues inside the bar, with the crowded labels thinned.
    std::vector<LegendTick> MakeTicks();
};

// The bar's value range converted into the user's units and the rounded range of the tick
// values, for the palette's parameter code (2 and 9 speed, 3 elevation) and measuring system.
// Other codes, and the metric system, keep the mixer's range as it is. The tick range is
// clamped to the labels' range; a bar range that is no finite span gets no ticks.
void LegendTickRange(double minimum, double maximum, int parameterCode, int measuringSystem,
                     LegendScale& scale);

// The legend's title: the palette's name, ", " and the unit text when there is one; either
// alone when the other is empty.
std::wstring LegendTitle(const std::wstring& paletteName, const std::wstring& unitText);

// The unit text of the title for the palette's parameter code in the measuring system, with the
// temperature unit of the options; empty for a code without unit.
std::wstring LegendUnitText(int parameterCode, int measuringSystem, int temperatureUnits);

// Where the parts of the legend go in a client area, from the size of a sample label.
struct LegendLayout
{
    int margin = 0;
    int barLeft = 0;
    int barTop = 0;
    int barWidth = 0;
    int barHeight = 0;

    static LegendLayout Compute(int clientWidth, int clientHeight, double textWidth,
                                double textHeight);
};
