#pragma once

#include <cstdint>

// Proleptic Gregorian calendar arithmetic on days counted from 1899-12-30, the day numbering of
// OLE automation dates that Time uses. Only years 100 to 9999 are calendar dates here, as in
// the OLE date routines; everything else is rejected.
namespace Calendar {

constexpr int MIN_YEAR = 100;
constexpr int MAX_YEAR = 9999;
// 1970-01-01 00:00:00, the start of time_t, as days and seconds since 1899-12-30.
constexpr int64_t UNIX_EPOCH_DAYS = 25569;
constexpr int64_t UNIX_EPOCH_SECONDS = UNIX_EPOCH_DAYS * 86400;

struct Date
{
    int year = 0;
    int month = 0;  // 1-12
    int day = 0;    // 1-31
};

bool IsLeapYear(int year);
// 0 for a month outside 1-12.
int DaysInMonth(int year, int month);
// A real date of years MIN_YEAR to MAX_YEAR.
bool IsValidDate(int year, int month, int day);
// Days since 1899-12-30 of a valid date (negative before it); the caller checks validity.
int64_t DaysFromDate(int year, int month, int day);
// False, and date untouched, when the day lies outside years MIN_YEAR to MAX_YEAR.
bool DateFromDays(int64_t days, Date& date);
// The date of the day that a count of seconds since 1899-12-30 00:00 lies in; false for a
// non-finite count or a day outside years MIN_YEAR to MAX_YEAR.
bool DateFromSeconds(double seconds, Date& date);
// 0 Sunday to 6 Saturday.
int DayOfWeek(int64_t days);

}  // namespace Calendar
