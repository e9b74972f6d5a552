/*
 * Scales a kilobyte count to a readable unit and joins the localised number to a unit text, whose
 * string id is the unit's value added to a base id.
 */
#include "commonui/BytesDisp.h"

#include "commonui/CommonStringId.h"
#include "commonui/UnitsText.h"
#include "core/Locale.h"

namespace Id = CommonStringId;

namespace {

unsigned IdOf(BytesDisp::Units units, unsigned firstId)
{
    // This needs the three ids of each kind to be consecutive, in the order of Units.
    return firstId + (units >= BytesDisp::KILOBYTES && units <= BytesDisp::GIGABYTES ? units : 0);
}

}  // namespace

std::wstring BytesDisp::GetBytesString(double kilobytes, int decimals)
{
    int units = KILOBYTES;
    // 1000 already becomes 0.98 MB, which keeps the number below four digits until gigabytes are
    // reached.
    while (kilobytes >= 1000 && units < GIGABYTES) {
        kilobytes /= 1024;
        ++units;
    }
    return Locale::GetDoubleString(kilobytes, decimals) + L" " + GetUnitNotation(Units(units));
}

std::wstring BytesDisp::GetUnitNotation(Units units)
{
    return UnitsText::Load(IdOf(units, Id::KILOBYTES));
}

std::wstring BytesDisp::GetSpeedUnit(Units units)
{
    return UnitsText::Load(IdOf(units, Id::KILOBYTES_PER_SECOND));
}
