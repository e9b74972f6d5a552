/*
 * Turns stored measurements into display texts. Distances, altitudes, speeds and accelerations are
 * converted into the unit that the user's measuring system selects, formatted by Locale and joined
 * to the unit's notation. Heart rate, cadence and temperature skip the conversion, while
 * coordinates are passed on to CoordinateText. The measuring system is not kept between calls, so
 * a changed option shows in the next text that is made, but texts already handed out stay as they
 * are.
 */
#include "commonui/UnitsDisp.h"

#include <cmath>

#include "commonui/CommonStringId.h"
#include "commonui/CoordinateText.h"
#include "commonui/OptUnits.h"
#include "commonui/UnitsText.h"
#include "core/Locale.h"

namespace Id = CommonStringId;

namespace {

UnitsConv::MeasuringSystem UserSystem()
{
    return OptUnits::GetInstance().GetMeasuringSystem();
}

// The text of the enumeration's value in a table of string ids; the first for a value outside.
template <size_t N>
std::wstring TextOf(int value, const unsigned (&ids)[N])
{
    // The value is checked against both ends of the table before it serves as an index, so a
    // number cast to the enumeration cannot read outside it.
    return UnitsText::Load(ids[value >= 0 && value < static_cast<int>(N) ? value : 0]);
}

std::wstring WithUnit(const std::wstring& number, UnitsConv::DistanceUnits units)
{
    return number + L" " + UnitsDisp::GetUnitNotation(units);
}

// Metres as whole small units while short, else in the large unit with 2 decimals, 1 from 100
// large units on.
std::wstring SmartDistance(double metres, bool isShort, UnitsConv::DistanceUnits small,
                           UnitsConv::DistanceUnits large)
{
    // A negative distance counts as short for every caller, so it is written in small units
    // however large it is.
    if (isShort)
        return WithUnit(UnitsText::WholeNumber(UnitsConv::MetersToUnits(metres, small)), small);
    const double value = UnitsConv::MetersToUnits(metres, large);
    // The limit is tested on the value before rounding: 99.996 still gets 2 decimals, 100 gets 1.
    return WithUnit(Locale::GetDoubleString(value, value >= 100 ? 1 : 2), large);
}

// Below a tenth of the large unit.
bool IsShort(double metres, UnitsConv::DistanceUnits large)
{
    // The limit lies near 160.9 m for miles and at 185.2 m for nautical miles.
    return UnitsConv::MetersToUnits(metres, large) < 0.1;
}

// Negative decimals: 1 below 10 of the stored value, else none.
int AutoDecimals(double storedValue, int decimals)
{
    // Callers pass the value before conversion, so the count of decimals does not depend on the
    // user's units: 9.9 km/h gets one and 10 km/h none, although the latter is only about 6.2 mph.
    // Negative values are below 10 and get one too.
    if (decimals >= 0)
        return decimals;
    return storedValue < 10 ? 1 : 0;
}

}  // namespace

std::wstring UnitsDisp::GetUnitNotation(UnitsConv::DistanceUnits units)
{
    // TextOf uses the enumeration's number as the index, so the order here must follow
    // DistanceUnits. A new unit without an entry would be labelled as metres. The tables in the
    // overloads below depend on their enumerations in the same way.
    static const unsigned ids[] = {Id::METRES, Id::KILOMETRES, Id::FEET, Id::MILES,
                                   Id::NAUTICAL_MILES};
    return TextOf(units, ids);
}

std::wstring UnitsDisp::GetUnitNotation(UnitsConv::SpeedUnits units)
{
    static const unsigned ids[] = {Id::KILOMETRES_PER_HOUR, Id::METRES_PER_SECOND,
                                   Id::MILES_PER_HOUR, Id::KNOTS};
    return TextOf(units, ids);
}

std::wstring UnitsDisp::GetUnitNotation(UnitsConv::AccelUnits units)
{
    static const unsigned ids[] = {Id::METRES_PER_SECOND_SQUARED, Id::FEET_PER_SECOND_SQUARED,
                                   Id::STANDARD_GRAVITY};
    return TextOf(units, ids);
}

std::wstring UnitsDisp::GetUnitNotation(UnitsConv::TemperatureUnits units)
{
    static const unsigned ids[] = {Id::CELSIUS, Id::FAHRENHEIT};
    return TextOf(units, ids);
}

std::wstring UnitsDisp::GetUnitNotation(UnitsConv::MeasuringSystem system)
{
    static const unsigned ids[] = {Id::METRES_AND_KILOMETRES, Id::FEET_AND_MILES,
                                   Id::METRES_AND_NAUTICAL_MILES, Id::FEET_AND_NAUTICAL_MILES};
    return TextOf(system, ids);
}

std::wstring UnitsDisp::GetHeartRateNotation()
{
    return UnitsText::Load(Id::BEATS_PER_MINUTE);
}

std::wstring UnitsDisp::GetCadenceNotation(CadenceType type)
{
    return UnitsText::Load(type != REVOLUTIONS_PER_MINUTE ? Id::STEPS_PER_MINUTE
                                                          : Id::REVOLUTIONS_PER_MINUTE);
}

std::wstring UnitsDisp::GetDistanceString(double metres, int decimals, bool significantDigits)
{
    const UnitsConv::DistanceUnits units = UnitsConv::GetLargeDistUnits(UserSystem());
    const double value = UnitsConv::MetersToUnits(metres, units);
    if (significantDigits) {
        // With 3 decimals and 12.3 km, the steps 1 and 10 each take one away and 100 ends the
        // loop, leaving 1 decimal. Values below 1, negative ones included, keep all decimals. The
        // test on decimals also ends the loop for an infinite value.
        for (double step = 1; step <= value && decimals > 0; step *= 10)
            --decimals;
    }
    return WithUnit(Locale::GetDoubleString(value, decimals), units);
}

std::wstring UnitsDisp::GetSmartDistanceString(double metres)
{
    using U = UnitsConv;
    switch (UserSystem()) {
        case U::FEET_AND_MILES:
            return SmartDistance(metres, IsShort(metres, U::MILES), U::FEET, U::MILES);
        case U::METRES_AND_NAUTICAL_MILES:
            return SmartDistance(metres, IsShort(metres, U::NAUTICAL_MILES), U::METRES,
                                 U::NAUTICAL_MILES);
        case U::FEET_AND_NAUTICAL_MILES:
            return SmartDistance(metres, IsShort(metres, U::NAUTICAL_MILES), U::FEET,
                                 U::NAUTICAL_MILES);
        default:
            // From 999.5 m on, rounding to whole metres would give "1000 m". So 999.4 is still
            // written as 999 metres, while 999.5 changes to kilometres. This case also takes any
            // measuring system not listed above.
            return SmartDistance(metres, metres < 999.5, U::METRES, U::KILOMETRES);
    }
}

std::wstring UnitsDisp::GetAltitudeString(double metres, int decimals)
{
    const UnitsConv::DistanceUnits units = UnitsConv::GetSmallDistUnits(UserSystem());
    return WithUnit(Locale::GetDoubleString(UnitsConv::MetersToUnits(metres, units), decimals),
                    units);
}

std::wstring UnitsDisp::GetScaleString(double metresPerPixel, int decimals)
{
    // Relies on the altitude text ending in its unit, so that the slash and the pixel text join it
    // to form one notation.
    return GetAltitudeString(metresPerPixel, decimals) + L"/" + UnitsText::Load(Id::PIXEL);
}

std::wstring UnitsDisp::GetSpeedString(double kmh, int decimals)
{
    const UnitsConv::SpeedUnits units = UnitsConv::GetSpeedUnits(UserSystem());
    return Locale::GetDoubleString(UnitsConv::KmhToUnits(kmh, units), AutoDecimals(kmh, decimals)) +
           L" " + GetUnitNotation(units);
}

std::wstring UnitsDisp::GetAccelString(double ms2, int decimals)
{
    const UnitsConv::AccelUnits units = UnitsConv::GetAccelUnits(UserSystem());
    return Locale::GetDoubleString(UnitsConv::Ms2ToUnits(ms2, units), AutoDecimals(ms2, decimals)) +
           L" " + GetUnitNotation(units);
}

std::wstring UnitsDisp::GetHeartRateString(int bpm)
{
    return Locale::GetIntString(bpm) + L" " + GetHeartRateNotation();
}

std::wstring UnitsDisp::GetCadenceString(int cadence, CadenceType type)
{
    return Locale::GetIntString(cadence) + L" " + GetCadenceNotation(type);
}

std::wstring UnitsDisp::GetTemperatureString(double celsius, int decimals)
{
    // The number is not converted, so the notation has to stay fixed at Celsius; taking the user's
    // unit for the notation alone would mislabel the value.
    return Locale::GetDoubleString(celsius, decimals) + L" " + GetUnitNotation(UnitsConv::CELSIUS);
}

void UnitsDisp::GetDegMinString(double degrees, std::wstring& text, int decimals)
{
    CoordinateText::DegMin(degrees, text, decimals);
}

void UnitsDisp::GetDegMinSecString(double degrees, std::wstring& text, int decimals)
{
    CoordinateText::DegMinSec(degrees, text, decimals);
}

std::wstring UnitsDisp::GetCoordString(double latitude, double longitude, CoordFormat format,
                                       CoordSignFormat signFormat, AngleUnits angleUnits)
{
    return CoordinateText::LatLon(latitude, longitude, format, signFormat, angleUnits);
}

std::wstring UnitsDisp::GetCoordString(double latitude, double longitude, AngleUnits angleUnits)
{
    OptUnits& options = OptUnits::GetInstance();
    // Only the two formats come from the options; angleUnits remains the caller's choice.
    return GetCoordString(latitude, longitude, options.GetCoordFormat(),
                          options.GetCoordSignFormat(), angleUnits);
}
