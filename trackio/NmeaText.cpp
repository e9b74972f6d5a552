/*
 * Lets the core conversion read the date, then moves late years back a century.
 */
#include "trackio/NmeaText.h"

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
    // A converted year of 2094 gives 94, not below 80, and becomes 1994.
    return Time(parts.year - 100, parts.month, parts.day, 0, 0, 0, 0);
}
