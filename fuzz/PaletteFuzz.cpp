// A palette file through what the legend makes of it: the mixer's range, the tick range in
// each measuring system and the ticks on bars of a few heights, and the bar's colours.
#include <initializer_list>

#include "app/mapview/palettes/Palette.h"
#include "app/shell/infopanes/LegendScale.h"
#include "core/UnitsConv.h"
#include "fuzz/FuzzFile.h"

namespace {

void DrawLegendScale(const ColorMixerI& mixer, int parameterCode)
{
    const double minimum = mixer.GetMinimum();
    const double maximum = mixer.GetMaximum();
    for (int system : {UnitsConv::METRIC, UnitsConv::FEET_AND_MILES}) {
        for (int barHeight : {40, 300, 2000}) {
            LegendScale scale;
            LegendTickRange(minimum, maximum, parameterCode, system, scale);
            scale.barHeight = barHeight;
            scale.labelSpacing = 18;
            scale.textHeight = 13;
            scale.MakeTicks();
        }
    }
    // The bar's rows, as the legend paints them.
    const double span = maximum - minimum;
    for (int row = 0; row < 64; ++row)
        mixer.GetColor(minimum + (63 - row) * span / 64);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzFile file("xml");
    file.Write(data, size);
    Palette palette;
    if (!palette.Load(file.GetPath()) || !palette.GetColorMixer())
        return 0;
    for (int code : {palette.GetParameterCode(), 2, 3})
        DrawLegendScale(*palette.GetColorMixer(), code);
    return 0;
}
