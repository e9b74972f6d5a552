#include "app/shell/infopanes/LegendScale.h"

#include <algorithm>
#include <cmath>

#include "app/shell/shared/ShellIds.h"
#include "baseui/ResourceTable.h"
#include "commonui/UnitsDisp.h"
#include "core/Locale.h"
#include "core/UnitsConv.h"
#include "external/math/TMath.h"

namespace {

const struct
{
    int major;
    int minor;
} kSteps[] = {{5, 1},    {10, 2},    {20, 5},     {50, 10},    {100, 20},
              {200, 50}, {500, 100}, {1000, 200}, {2000, 500}, {5000, 1000}};

// A value and the next one closer than this are the same tick.
const double kSameValue = 0.01;
// Slack for values that the unit conversion moved by a rounding error.
const double kSlack = 1e-9;

// The multiples of the step from `from` up to v (both 0 or more), then v itself when it is not
// one of them. Without a step: v alone (nothing for 0). Starting at `from`, not at 0, keeps the
// list as short as the range is, however far from 0 it lies.
std::vector<double> ValuesUpTo(double from, double v, int step)
{
    std::vector<double> values;
    if (step > 0) {
        const long long first = static_cast<long long>(std::ceil(from / step - kSlack));
        const long long last = static_cast<long long>(v / step);
        for (long long i = first; i <= last; ++i)
            values.push_back(static_cast<double>(i) * step);
    }
    if (v > 0 && (values.empty() || std::fabs(v - values.back()) >= kSameValue))
        values.push_back(v);
    return values;
}

bool IsMajor(double v, int majorStep)
{
    const double tolerance = TMath<double>::ZERO_TOLERANCE;
    return majorStep > 0 && std::fmod(std::fabs(v) / majorStep + tolerance, 1.0) < 2 * tolerance;
}

// Of two labels closer than the text height, the one that is not at a bar end goes.
void ThinLabels(std::vector<LegendTick>& ticks, int textHeight)
{
    std::vector<LegendTick*> labelled;
    for (LegendTick& tick : ticks) {
        if (!tick.label.empty())
            labelled.push_back(&tick);
    }
    const size_t count = labelled.size();
    if (count >= 2 && labelled[1]->y - labelled[0]->y < textHeight)
        (count == 2 ? labelled[0] : labelled[1])->label.clear();
    if (count >= 3 && labelled[count - 1]->y - labelled[count - 2]->y < textHeight)
        labelled[count - 2]->label.clear();
}

}  // namespace

double ClampLegendValue(double value)
{
    if (std::isnan(value))
        return 0.0;
    return std::clamp(value, -kLegendValueLimit, kLegendValueLimit);
}

bool LegendScale::ChooseSteps()
{
    majorStep = minorStep = 0;
    const double span = upper - lower;
    if (!(span > 0) || labelSpacing <= 0 || barHeight <= 0)
        return false;
    const int k = barHeight / labelSpacing;
    if (k < 2)
        return false;
    // In double: the span may be far wider than any step, and an int would overflow.
    const double d = std::trunc(span * 0.9 / (k - 1));
    for (const auto& step : kSteps) {
        if (step.major >= d) {
            majorStep = step.major;
            minorStep = step.minor;
            return true;
        }
    }
    return false;
}

std::vector<double> LegendScale::TickValues() const
{
    std::vector<double> values;
    if (lower < 0) {
        const std::vector<double> below = ValuesUpTo(std::max(0.0, -upper), -lower, minorStep);
        for (auto it = below.rbegin(); it != below.rend(); ++it) {
            if (*it != 0.0)
                values.push_back(-*it);
        }
    } else if (lower > 0) {
        values.push_back(lower);
    }
    if (upper < 0)
        return values;
    for (double v : ValuesUpTo(std::max(0.0, lower), upper, minorStep)) {
        if (lower <= 0 || v >= lower + kSameValue)
            values.push_back(v);
    }
    return values;
}

std::vector<LegendTick> LegendScale::MakeTicks()
{
    std::vector<LegendTick> ticks;
    ChooseSteps();
    const double span = barUpper - barLower;
    if (!(span > 0) || !std::isfinite(span) || barHeight <= 0 || !(upper - lower > 0))
        return ticks;
    const std::vector<double> values = TickValues();
    for (size_t i = 0; i < values.size(); ++i) {
        const double v = values[i];
        if (v < barLower - kSlack || v > barUpper + kSlack)
            continue;
        LegendTick tick;
        tick.value = v;
        tick.y = static_cast<int>((v - barLower) / span * (barHeight - 1));
        // The ends of the list are labelled; past the bar's range they are dropped with the
        // rest, and the round values inside keep their labels.
        tick.major = i == 0 || i + 1 == values.size() || IsMajor(v, majorStep);
        ticks.push_back(tick);
    }
    for (LegendTick& tick : ticks) {
        if (tick.major)
            tick.label = Locale::GetIntString(static_cast<int>(tick.value));
    }
    ThinLabels(ticks, textHeight);
    return ticks;
}

void LegendTickRange(double minimum, double maximum, int parameterCode, int measuringSystem,
                     LegendScale& scale)
{
    const auto system = static_cast<UnitsConv::MeasuringSystem>(measuringSystem);
    double lower = minimum;
    double upper = maximum;
    double unit = 0.0;
    if (system != UnitsConv::METRIC && (parameterCode == 2 || parameterCode == 9)) {
        const UnitsConv::SpeedUnits units = UnitsConv::GetSpeedUnits(system);
        lower = UnitsConv::KmhToUnits(minimum, units);
        upper = UnitsConv::KmhToUnits(maximum, units);
        unit = 5.0;
    } else if (system != UnitsConv::METRIC && parameterCode == 3) {
        const UnitsConv::DistanceUnits units = UnitsConv::GetSmallDistUnits(system);
        lower = UnitsConv::MetersToUnits(minimum, units);
        upper = UnitsConv::MetersToUnits(maximum, units);
        unit = 1000.0;
    }
    scale.barLower = lower;
    scale.barUpper = upper;
    lower = ClampLegendValue(lower);
    upper = ClampLegendValue(upper);
    scale.lower = lower;
    scale.upper = upper;
    if (unit == 0.0)
        return;
    // Rounded outwards, so that the rounded range holds the bar's; ticks outside the bar are
    // dropped when they are placed. A positive lower bound stays, as the first tick.
    scale.upper = unit * std::ceil(upper / unit - kSlack);
    if (lower < 0) {
        const double below = parameterCode == 3 ? 100.0 : unit;
        scale.lower = -below * std::ceil(-lower / below - kSlack);
    }
}

std::wstring LegendTitle(const std::wstring& paletteName, const std::wstring& unitText)
{
    if (paletteName.empty())
        return unitText;
    if (unitText.empty())
        return paletteName;
    return paletteName + L", " + unitText;
}

std::wstring LegendUnitText(int parameterCode, int measuringSystem, int temperatureUnits)
{
    const auto system = static_cast<UnitsConv::MeasuringSystem>(measuringSystem);
    switch (parameterCode) {
        case 2:
        case 9:
            return UnitsDisp::GetUnitNotation(UnitsConv::GetSpeedUnits(system));
        case 3:
            return UnitsDisp::GetUnitNotation(UnitsConv::GetSmallDistUnits(system));
        case 5:
            return L"%";
        case 6:
            return UnitsDisp::GetHeartRateNotation();
        case 7:
            return UnitsDisp::GetCadenceNotation(UnitsDisp::REVOLUTIONS_PER_MINUTE);
        case 8:
            return UnitsDisp::GetUnitNotation(
                static_cast<UnitsConv::TemperatureUnits>(temperatureUnits));
        case 10:
        case 11:
            return ResourceTable::LoadString(ShellId::DEGREES);
        default:
            return std::wstring();
    }
}

LegendLayout LegendLayout::Compute(int clientWidth, int clientHeight, double textWidth,
                                   double textHeight)
{
    LegendLayout layout;
    layout.margin = static_cast<int>(0.4f * textHeight);
    const double margin = layout.margin;
    layout.barTop = static_cast<int>(textHeight) + 2 * layout.margin;
    layout.barLeft = layout.margin;
    layout.barWidth =
        std::max(layout.margin, static_cast<int>(clientWidth - textWidth - 3.5 * margin - 6));
    layout.barHeight =
        std::max(layout.margin, static_cast<int>(clientHeight - layout.barTop - 0.5 * textHeight));
    return layout;
}
