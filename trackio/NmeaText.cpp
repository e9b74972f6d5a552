#include "trackio/NmeaText.h"

#include <climits>
#include <cmath>

#include "core/String.h"
#include "core/TimeConv.h"

namespace {

const int FIRST_YEAR_OF_LAST_CENTURY = 80;

}  // namespace

Time ReadNmeaDate(const std::string& text)
{
    const Time date = TimeConv::FromNmeaDateStr(text);
    if (date.IsNull())
        return date;
    TimeConv::TimeComponents parts;
    TimeConv::GetComponents(date, parts);
    if (parts.year - 2000 < FIRST_YEAR_OF_LAST_CENTURY)
        return date;
    return Time(parts.year - 100, parts.month, parts.day, 0, 0, 0, 0);
}

std::string NmeaCoordinateText(double degrees, size_t width)
{
    const double magnitude = std::fabs(degrees);
    const double whole = std::floor(magnitude);
    std::string text = String::FtoaA(whole * 100.0 + (magnitude - whole) * 60.0, 4);
    if (text.size() < width)
        text.insert(0, width - text.size(), '0');
    return text;
}

std::string NmeaWholeMetres(double metres)
{
    if (!(std::fabs(metres) < INT_MAX))
        metres = std::isnan(metres) ? 0.0 : std::copysign(INT_MAX, metres);
    return String::ItoaA(static_cast<int>(metres), 10);
}
