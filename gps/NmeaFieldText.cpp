/*
 * Formats numbers for line fields, bringing each into the needed width or range.
 */
#include "gps/NmeaFieldText.h"

#include <climits>
#include <cmath>

#include "core/String.h"

std::string NmeaCoordinateText(double degrees, size_t width)
{
    const double magnitude = std::fabs(degrees);
    const double whole = std::floor(magnitude);
    // 48.1173 gives 4800 + 7.038, written 4807.0380; a width of 10 then adds one leading 0.
    std::string text = String::FtoaA(whole * 100.0 + (magnitude - whole) * 60.0, 4);
    if (text.size() < width)
        text.insert(0, width - text.size(), '0');
    return text;
}

std::string NmeaWholeMetres(double metres)
{
    // The test is negated so that NaN, for which < is false, also enters; -3e9 becomes
    // -2147483647.
    if (!(std::fabs(metres) < INT_MAX))
        metres = std::isnan(metres) ? 0.0 : std::copysign(INT_MAX, metres);
    return String::ItoaA(static_cast<int>(metres), 10);
}
