#pragma once

#include <string>

#include "commonui/CoordFormat.h"

// The texts of angles and positions that UnitsDisp gives: degrees with minutes and seconds,
// hemisphere letters from the common string table (XmlResources), UTM; numbers in the user's
// locale (Locale). Pure functions of their arguments and the loaded table.
class CoordinateText
{
public:
    // See UnitsDisp::GetDegMinString and UnitsDisp::GetDegMinSecString.
    static void DegMin(double degrees, std::wstring& text, int decimals);
    static void DegMinSec(double degrees, std::wstring& text, int decimals);
    // See UnitsDisp::GetCoordString.
    static std::wstring LatLon(double latitude, double longitude, CoordFormat format,
                               CoordSignFormat signFormat, AngleUnits angleUnits);

    CoordinateText() = delete;
};
