/*
 * Turns numbers, times and names into the strings the map overlays show, and picks the length of
 * the scale bar. ChooseScaleBar fills a ScaleBar; ScaleBarText then formats its length and units,
 * while its pixel width is left for drawing. No state is kept between calls.
 */
#include "app/mapview/overlays/MapOverlayTexts.h"

#include <iterator>

#include "app/mapview/view/MapViewStringIds.h"
#include "baseui/ResourceTable.h"
#include "commonui/TimeZones.h"
#include "commonui/UnitsDisp.h"
#include "core/Locale.h"
#include "core/String.h"

namespace MapOverlayTexts {

namespace {

const double kMaxBarPixels = 160;
// Both tables must stay in ascending order: ChooseIn walks them from the end, takes the first
// length that fits and gives up at the first one below the minimum.
const double kLongCandidates[] = {0.1, 0.2, 0.5, 1,    2,    5,    10,    20,   50,
                                  100, 200, 500, 1000, 2000, 5000, 10000, 20000};
const double kSmallCandidates[] = {0.05, 0.1, 0.2, 0.5, 1,   2,    5,   10,
                                   20,   50,  100, 200, 500, 1000, 2000};

std::wstring Text(unsigned id)
{
    return ResourceTable::LoadString(id);
}

// The largest candidate not below minimum whose pixel length is at most the limit.
template <size_t N>
bool ChooseIn(const double (&candidates)[N], double minimum, UnitsConv::DistanceUnits units,
              double metresPerPixel, ScaleBar& bar)
{
    for (auto length = std::rbegin(candidates); length != std::rend(candidates); ++length) {
        if (*length < minimum)
            break;
        // At 10 metres per pixel, 2 km would be 200 pixels and is passed over; 1 km is 100 pixels
        // and is taken.
        const double pixels = UnitsConv::UnitsToMeters(*length, units) / metresPerPixel;
        if (pixels <= kMaxBarPixels) {
            bar = {*length, units, pixels};
            return true;
        }
    }
    // The bar is still untouched here, so the caller can go on to another table.
    return false;
}

}  // namespace

std::wstring ScaleText(double metresPerPixel, UnitsConv::MeasuringSystem system)
{
    const UnitsConv::DistanceUnits units = UnitsConv::GetSmallDistUnits(system);
    const double scale = UnitsConv::MetersToUnits(metresPerPixel, units);
    const int decimals = scale < 0.1 ? 3 : scale < 1 ? 2 : scale < 10 ? 1 : 0;
    const unsigned unitText = units == UnitsConv::FEET ? MapViewStringId::FEET_PER_PIXEL
                                                       : MapViewStringId::METRES_PER_PIXEL;
    return Locale::GetDoubleString(scale, decimals) + L" " + Text(unitText);
}

bool ChooseScaleBar(double metresPerPixel, UnitsConv::MeasuringSystem system, ScaleBar& bar)
{
    // Written as a negation so that NaN is refused along with zero and negative scales; the value
    // is a divisor in ChooseIn.
    if (!(metresPerPixel > 0))
        return false;
    const UnitsConv::DistanceUnits longUnits = UnitsConv::GetLargeDistUnits(system);
    // Kilometres stop at 1 so that shorter bars read in metres. At 5 metres per pixel 1 km is 200
    // pixels, too long, and the small table gives 500 m at 100 pixels.
    const double longMinimum = longUnits == UnitsConv::KILOMETRES ? 1 : 0;
    return ChooseIn(kLongCandidates, longMinimum, longUnits, metresPerPixel, bar) ||
           ChooseIn(kSmallCandidates, 0, UnitsConv::GetSmallDistUnits(system), metresPerPixel, bar);
}

std::wstring ScaleBarText(const ScaleBar& bar)
{
    const int decimals = bar.length < 0.1 ? 2 : bar.length < 1 ? 1 : 0;
    return Locale::GetDoubleString(bar.length, decimals) + L" " +
           UnitsDisp::GetUnitNotation(bar.units);
}

std::wstring FpsText(double fps)
{
    // Adding 0.005 lifts 0.995 to 1.0, so the form with one decimal starts at a full 1.
    const std::wstring rate = fps >= 0.995 ? String::Ftoa(fps + 0.005, 1) : String::Ftoa(fps, 2);
    return rate + Text(MapViewStringId::FPS);
}

std::wstring PointLabelText(double speedKmh, const Time& utc)
{
    if (utc.IsNull())
        return Text(MapViewStringId::NO_TIME);
    const Time local = TimeZones::GetInstance().FromUtc(utc);
    return UnitsDisp::GetSpeedString(speedKmh, -1) + L"\n" + Locale::GetTimeString(local, 0) +
           L", " + Locale::GetDateString(local, true);
}

std::wstring TrackLabelText(const std::vector<std::wstring>& names)
{
    std::wstring text;
    for (const std::wstring& name : names) {
        // The break goes before a name, not after it, so the label has no trailing empty line.
        if (!text.empty())
            text += L"\n";
        text += name;
    }
    return text;
}

}  // namespace MapOverlayTexts
