#pragma once

#include <string>

#include "core/Time.h"
#include "core/UnitsConv.h"

// Numbers, dates and times the way the user's regional settings write them, for display only
// (files and the registry use the locale-free conversions of String and TimeConv).
//
// The settings are read once, on first use or by Initialize, and then shared by every thread.
class Locale
{
public:
    // Reads the user's locale (from the environment: LC_ALL, LC_NUMERIC, LANG). Always true.
    static bool Initialize();
    // Uses a named locale instead, such as "de_DE" or "en_US". Always true; an unknown name
    // gives the C locale.
    static bool Initialize(const std::string& name);

    // With digit grouping and the locale's minus sign, no decimals.
    static std::wstring GetIntString(int n);
    // With grouping and exactly that many decimals (0 when decimals is negative).
    static std::wstring GetDoubleString(double x, int decimals);
    // The locale's short or long date; empty when the time has no calendar date.
    static std::wstring GetDateString(const Time& t, bool shortForm);
    // The time of day in the locale's form: digits below 0 leave out the seconds, 0 gives
    // whole seconds, 1 to 3 add that many fraction digits after the locale's decimal
    // separator. A 12-hour locale appends a blank and its AM or PM text. Empty when the time
    // has no calendar date.
    static std::wstring GetTimeString(const Time& t, int digits);
    // Like GetTimeString, always in 24-hour form and without AM or PM.
    static std::wstring GetAbsoluteTimeString(const Time& t, int digits);
    // The short date, a blank and GetTimeString; empty when either part is empty.
    static std::wstring GetDateTimeString(const Time& t, int digits);
    // FEET_AND_MILES for a U.S. locale, otherwise METRIC.
    static UnitsConv::MeasuringSystem GetMeasuringSystem();

    Locale() = delete;
};
