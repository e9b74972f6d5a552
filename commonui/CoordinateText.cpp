#include "commonui/CoordinateText.h"

#include <cmath>

#include "commonui/CommonStringId.h"
#include "commonui/UnitsText.h"
#include "commonui/UtmPosition.h"
#include "core/Locale.h"
#include "core/String.h"
#include "external/math/TMath.h"

namespace Id = CommonStringId;

namespace {

const int kMaxDecimals = 9;
// Beyond this an angle has no sensible minutes; it is written as a plain number.
const double kMaxAngle = 1e9;

int ClampDecimals(int decimals)
{
    return decimals < 0 ? 0 : (decimals > kMaxDecimals ? kMaxDecimals : decimals);
}

// Two digits of a whole number below 100 with that many decimals: 5 with 2 gives "05.00".
std::wstring TwoDigitsWithDecimals(double value, int decimals)
{
    return Locale::GetDoubleString(value + 100, decimals).substr(1);
}

// A count of units of a sixtieth (minutes, seconds) that reached 60 whole units moves into
// the next larger unit, so that a value a hair below it never reads 60.
void Carry(double& small, double fullSmall, double& large)
{
    if (small >= fullSmall) {
        small -= fullSmall;
        large += 1;
    }
}

// An angle too large for minutes (or not finite) goes in front of the text as plain degrees.
bool PutPlainDegrees(double degrees, std::wstring& text)
{
    if (std::fabs(degrees) < kMaxAngle)
        return false;
    text = Locale::GetDoubleString(degrees, 0) + L"\u00B0" + text;
    return true;
}

// The size of the angle and half a unit of its last digit, so that cutting the fractions of
// the parts rounds to the nearest.
double PlusHalfUnit(double degrees, double scale, double unitsPerDegree)
{
    return std::fabs(degrees) + 1 / (scale * unitsPerDegree * 2);
}

std::wstring SignText(double degrees)
{
    return degrees < 0 ? L"-" : L"";
}

std::wstring DegreesText(double wholeDegrees)
{
    return String::Itoa(static_cast<int>(wholeDegrees), 10) + L"\u00B0";
}

std::wstring Letter(bool positive, unsigned positiveId, unsigned negativeId)
{
    return UnitsText::Load(positive ? positiveId : negativeId);
}

std::wstring UtmString(double latitude, double longitude)
{
    const UtmPosition utm = UtmPosition::FromLatLon(latitude, longitude);
    return L"UTM " + String::Itoa(utm.zone, 10) + utm.band + L" " +
           Locale::GetDoubleString(utm.easting, 0) + L", " +
           Locale::GetDoubleString(utm.northing, 0);
}

std::wstring AngleString(double degrees, CoordFormat format, const std::wstring& letter)
{
    std::wstring text = letter;
    switch (format) {
        case COORD_DEG_MIN:
            CoordinateText::DegMin(degrees, text, 4);
            return text;
        case COORD_DEG_MIN_SEC:
            CoordinateText::DegMinSec(degrees, text, 2);
            return text;
        default:
            return Locale::GetDoubleString(degrees, 6) + L"\u00B0" + letter;
    }
}

}  // namespace

void CoordinateText::DegMin(double degrees, std::wstring& text, int decimals)
{
    if (PutPlainDegrees(degrees, text))
        return;
    decimals = ClampDecimals(decimals);
    const double scale = std::pow(10.0, decimals);
    const double m = PlusHalfUnit(degrees, scale, 60);
    double wholeDegrees = std::trunc(m);
    double minutes = std::trunc(scale * (m - wholeDegrees) * 60);
    Carry(minutes, scale * 60, wholeDegrees);
    text = SignText(degrees) + DegreesText(wholeDegrees) +
           TwoDigitsWithDecimals(minutes / scale, decimals) + L"'" + text;
}

void CoordinateText::DegMinSec(double degrees, std::wstring& text, int decimals)
{
    if (PutPlainDegrees(degrees, text))
        return;
    decimals = ClampDecimals(decimals);
    const double scale = std::pow(10.0, decimals);
    const double m = PlusHalfUnit(degrees, scale, 3600);
    double wholeDegrees = std::trunc(m);
    const double t = (m - wholeDegrees) * 60;
    double minutes = std::trunc(t);
    double seconds = std::trunc(scale * (t - minutes) * 60);
    Carry(seconds, scale * 60, minutes);
    Carry(minutes, 60, wholeDegrees);
    text = SignText(degrees) + DegreesText(wholeDegrees) + TwoDigitsWithDecimals(minutes, 0) +
           L"'" + TwoDigitsWithDecimals(seconds / scale, decimals) + L"\"" + text;
}

std::wstring CoordinateText::LatLon(double latitude, double longitude, CoordFormat format,
                                    CoordSignFormat signFormat, AngleUnits angleUnits)
{
    if (angleUnits == ANGLE_RADIANS) {
        latitude *= TMath<double>::RAD_TO_DEG;
        longitude *= TMath<double>::RAD_TO_DEG;
    }
    if (longitude < -180)
        longitude += 360;
    if (longitude > 180)
        longitude -= 360;
    if (latitude > 90)
        latitude -= 180;
    if (latitude < -90)
        latitude += 180;
    if (format == COORD_UTM)
        return UtmString(latitude, longitude);

    std::wstring latitudeLetter;
    std::wstring longitudeLetter;
    if (signFormat == SIGN_LETTERS) {
        latitudeLetter = Letter(latitude > 0, Id::NORTH, Id::SOUTH);
        longitudeLetter = Letter(longitude > 0, Id::EAST, Id::WEST);
        latitude = std::fabs(latitude);
        longitude = std::fabs(longitude);
    }
    return AngleString(latitude, format, latitudeLetter) + L", " +
           AngleString(longitude, format, longitudeLetter);
}
