#pragma once

#include <string>
#include <vector>

#include "core/Time.h"
#include "core/UnitsConv.h"

// The texts and the scale bar of the map's overlays, as functions of their inputs. Numbers follow
// the locale (Locale) and units read from the string table, except the frame rate, which is a
// diagnostic and always has a decimal point.
namespace MapOverlayTexts {

// The scale in the system's small unit: 3 decimals below 0.1, 2 below 1, 1 below 10, else none,
// then "ft/px" for feet or "mpp".
std::wstring ScaleText(double metresPerPixel, UnitsConv::MeasuringSystem system);

// The longest round length that is at most 160 pixels: first in the system's long unit
// (kilometres never below 1), then in its small unit.
struct ScaleBar
{
    double length = 0;
    UnitsConv::DistanceUnits units = UnitsConv::METRES;
    double pixels = 0;
};
// False when no length fits (the bar is left out).
bool ChooseScaleBar(double metresPerPixel, UnitsConv::MeasuringSystem system, ScaleBar& bar);
// The bar's length: 2 decimals below 0.1, 1 below 1, else whole, then the unit's notation.
std::wstring ScaleBarText(const ScaleBar& bar);

// The rate with 2 decimals below 0.995, otherwise with 1 (rounded up from .x95), then " fps".
std::wstring FpsText(double fps);

// Speed on the first line; the local time of day and short date on the second. A null time
// gives "No time" alone.
std::wstring PointLabelText(double speedKmh, const Time& utc);

// One name a line, outermost first.
std::wstring TrackLabelText(const std::vector<std::wstring>& names);

}  // namespace MapOverlayTexts
