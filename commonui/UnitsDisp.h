#pragma once

#include <string>

#include "commonui/CoordFormat.h"
#include "core/UnitsConv.h"

// Display texts of measured values: the stored value (metres, km/h, m/s², degrees Celsius,
// degrees of latitude and longitude) converted into the user's measuring system and coordinate
// format (OptUnits, read at each call), written with the user's locale (Locale) and followed
// by a blank and the unit's text from the common string table (XmlResources), so that a
// loaded table translates the units. A negative count of decimals gives none unless a
// function says otherwise.
class UnitsDisp
{
public:
    enum CadenceType : int
    {
        REVOLUTIONS_PER_MINUTE = 0,
        STEPS_PER_MINUTE = 1  // any non-zero value
    };

    // The unit's text; a value outside the enumeration gives the text of its first unit.
    static std::wstring GetUnitNotation(UnitsConv::DistanceUnits units);
    static std::wstring GetUnitNotation(UnitsConv::SpeedUnits units);
    static std::wstring GetUnitNotation(UnitsConv::AccelUnits units);
    static std::wstring GetUnitNotation(UnitsConv::TemperatureUnits units);
    // The name of the measuring system, such as "Meters, kilometers".
    static std::wstring GetUnitNotation(UnitsConv::MeasuringSystem system);
    static std::wstring GetHeartRateNotation();
    static std::wstring GetCadenceNotation(CadenceType type);

    // Metres in the large distance unit (km, mi or nmi). With significantDigits, each power of
    // ten the value reaches (1, 10, 100, ...) takes one decimal away, down to none.
    static std::wstring GetDistanceString(double metres, int decimals, bool significantDigits);
    // Metres in whole metres or feet while short (below 999.5 m, 0.1 mi or 0.1 nmi), else in
    // the large unit with 2 decimals, 1 from 100 units on.
    static std::wstring GetSmartDistanceString(double metres);
    // Metres in the small distance unit (m or ft).
    static std::wstring GetAltitudeString(double metres, int decimals);
    // Metres per pixel in the small distance unit, such as "12 m/px".
    static std::wstring GetScaleString(double metresPerPixel, int decimals);
    // Negative decimals: 1 below 10 km/h (or 10 m/s²) of the given value, else none.
    static std::wstring GetSpeedString(double kmh, int decimals);
    static std::wstring GetAccelString(double ms2, int decimals);
    static std::wstring GetHeartRateString(int bpm);
    static std::wstring GetCadenceString(int cadence, CadenceType type);
    // Always in degrees Celsius, as stored; the temperature option does not apply.
    static std::wstring GetTemperatureString(double celsius, int decimals);

    // Puts the angle in degrees, as degrees and minutes with that many decimals of the minutes
    // (0 to 9), in front of the text's previous content: -8.5 with 4 gives "-8°30.0000'".
    // Rounded to the last digit shown; a minute never reads 60.
    static void GetDegMinString(double degrees, std::wstring& text, int decimals);
    // Likewise as degrees, minutes and seconds, the decimals those of the seconds.
    static void GetDegMinSecString(double degrees, std::wstring& text, int decimals);

    // "latitude, longitude" in the format given, or "UTM 32V 297354, 6700648". Latitudes beyond
    // ±90° and longitudes beyond ±180° are wrapped once.
    static std::wstring GetCoordString(double latitude, double longitude, CoordFormat format,
                                       CoordSignFormat signFormat, AngleUnits angleUnits);
    // In the user's coordinate format and sign format.
    static std::wstring GetCoordString(double latitude, double longitude, AngleUnits angleUnits);
};
