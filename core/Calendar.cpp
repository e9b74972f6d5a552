// Day numbers from civil dates and back after H. Hinnant's algorithms: exact integer
// arithmetic over 400-year eras, valid for negative day numbers too.
#include "core/Calendar.h"

#include <cmath>

namespace Calendar {

namespace {

// 1970-01-01 is day 0 of the civil count below.
int64_t FloorDiv(int64_t value, int64_t divisor)
{
    // Plain division rounds towards zero, so the negative branch rounds down instead: -1 by 400
    // gives -((1 + 399) / 400) = -1, not 0.
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

int64_t DaysFromCivil(int64_t year, int month, int day)
{
    // January and February count as the end of the previous year, which puts the leap day last and
    // keeps the month formula free of leap years.
    year -= month <= 2;
    const int64_t era = FloorDiv(year, 400);
    const int64_t yearOfEra = year - era * 400;
    // Months run from March = 0, so 1 April has month index 1 and gives (153 + 2) / 5 + 1 - 1 =
    // 31, the length of March.
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

Date CivilFromDays(int64_t days)
{
    days += 719468;
    const int64_t era = FloorDiv(days, 146097);
    const int64_t dayOfEra = days - era * 146097;
    // Takes out the leap days before dividing: day 1460, the leap day closing the fourth year,
    // gives (1460 - 1) / 365 = 3, not 4.
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverts the month formula: day 31 gives 157 / 153 = 1, which is April.
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    Date date;
    date.day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    date.month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    date.year = static_cast<int>(yearOfEra + era * 400 + (date.month <= 2));
    return date;
}

}  // namespace

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool IsValidDate(int year, int month, int day)
{
    // A month outside 1-12 fails here too, because DaysInMonth then returns 0 and no day fits.
    return year >= MIN_YEAR && year <= MAX_YEAR && day >= 1 && day <= DaysInMonth(year, month);
}

int64_t DaysFromDate(int year, int month, int day)
{
    return DaysFromCivil(year, month, day) + UNIX_EPOCH_DAYS;
}

bool DateFromDays(int64_t days, Date& date)
{
    static const int64_t first = DaysFromDate(MIN_YEAR, 1, 1);
    static const int64_t last = DaysFromDate(MAX_YEAR, 12, 31);
    if (days < first || days > last)
        return false;
    date = CivilFromDays(days - UNIX_EPOCH_DAYS);
    return true;
}

bool DateFromSeconds(double seconds, Date& date)
{
    // Rounding down puts one second before the start into day -1 instead of day 0.
    const double days = std::floor(seconds / 86400);
    // Rejects NaN and infinities too, before the cast could overflow.
    if (!(days >= -1e7 && days <= 1e7))
        return false;
    return DateFromDays(static_cast<int64_t>(days), date);
}

int DayOfWeek(int64_t days)
{
    // Day 0, 1899-12-30, was a Saturday.
    const int64_t weekday = (days + 6) % 7;
    // The remainder keeps the sign of its operand: day -7 gives -1, which becomes 6, Saturday
    // again.
    return static_cast<int>(weekday < 0 ? weekday + 7 : weekday);
}

}  // namespace Calendar
