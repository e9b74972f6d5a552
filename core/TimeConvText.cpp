// The text forms of times: XML date-times, NMEA fields and display stamps. Numbers are read
// and written by hand or with <charconv>, never through the process locale.
#include <cctype>
#include <charconv>
#include <cmath>

#include "core/Calendar.h"
#include "core/String.h"
#include "core/TimeConv.h"
#include "core/TimeTextReader.h"

namespace TimeConv {

namespace {

// Digits of value, zero-padded to width and cut to its last width digits; a negative value
// (a failed calendar conversion) reads as zeros.
void AppendDigits(std::string& text, int value, int width)
{
    std::string digits(static_cast<size_t>(width), '0');
    for (int i = width - 1; i >= 0 && value > 0; --i, value /= 10)
        digits[static_cast<size_t>(i)] = static_cast<char>('0' + value % 10);
    text += digits;
}

void AppendFraction(std::string& text, int millisecond, MillisecondsStatus status)
{
    const int hundredths = std::max(millisecond, 0) / 10;
    const bool write =
        status == MillisecondsAlways || (status == MillisecondsIfNotZero && hundredths != 0);
    if (!write)
        return;
    text += '.';
    AppendDigits(text, hundredths, 2);
}

void AppendJoined(std::string& text, const int (&values)[3], int firstWidth, char sep)
{
    for (int i = 0; i < 3; ++i) {
        if (i > 0 && sep != 0)
            text += sep;
        AppendDigits(text, values[i], i == 0 ? firstWidth : 2);
    }
}

TimeComponents ComponentsOf(const Time& time)
{
    TimeComponents c;
    GetCalendarComponents(time, c);
    return c;
}

// Two decimal digits at text[pos]; false unless both are digits.
bool ReadTwoDigits(const std::string& text, size_t pos, int& value)
{
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (!isDigit(text[pos]) || !isDigit(text[pos + 1]))
        return false;
    value = (text[pos] - '0') * 10 + (text[pos + 1] - '0');
    return true;
}

bool ReadSixDigits(const std::string& text, int& first, int& second, int& third)
{
    return text.size() >= 6 && ReadTwoDigits(text, 0, first) && ReadTwoDigits(text, 2, second) &&
           ReadTwoDigits(text, 4, third);
}

// The digits from the eighth character on, after the decimal point, as a fraction of a second.
double NmeaFraction(const std::string& text)
{
    std::string digits = "0.";
    for (size_t i = 7; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        digits += text[i];
    return String::AtofA(digits);
}

}  // namespace

Time FromXmlTime(const std::string& text)
{
    if (text.empty())
        return Time();
    TimeTextReader reader(text);
    const int year = reader.ReadInt();
    reader.SkipChar();
    const int month = reader.ReadInt();
    reader.SkipChar();
    const int day = reader.ReadInt();
    reader.SkipChar();
    const int hour = reader.ReadInt();
    reader.SkipChar();
    const int minute = reader.ReadInt();
    reader.SkipChar();
    const double seconds = reader.ReadDouble();
    // Checked apart from the value: the epoch's own date is valid but makes a null Time.
    if (!Calendar::IsValidDate(year, month, day))
        return Time();
    // A time of day past 24:00 (a leap second allowed) would move the date by any amount, up
    // to seconds of 1e308 that no calendar holds.
    const bool endOfDay = hour == 24 && minute == 0 && seconds == 0;
    if (hour < 0 || (hour > 23 && !endOfDay) || minute < 0 || minute > 59 ||
        !(seconds >= 0 && seconds < 61))
        return Time();
    TimeSpan offset;
    if (!reader.ReadZoneOffset(offset))
        return Time();
    const Time time = Time(year, month, day, 0, 0, 0, 0) + TimeSpan(hour, minute, seconds) - offset;
    // An offset can still carry a time at either end of the calendar past it.
    Calendar::Date date;
    return Calendar::DateFromSeconds(time.GetAbsSeconds(), date) ? time : Time();
}

std::string ToXmlTime(const Time& time, MillisecondsStatus status)
{
    TimeComponents c = ComponentsOf(time + TimeSpan::FromSeconds(0.0005));
    // Rounding must not carry the calendar's last instant past its end: it stays in its last
    // millisecond (GetComponents' own nudge taken back).
    if (c.year < 0)
        c = ComponentsOf(time - TimeSpan::FromSeconds(0.0002));
    if (c.year < 0)
        return std::string();
    std::string text;
    AppendJoined(text, {c.year, c.month, c.day}, 4, '-');
    text += 'T';
    AppendJoined(text, {c.hour, c.minute, c.second}, 2, ':');
    AppendFraction(text, c.millisecond, status);
    text += 'Z';
    return text;
}

Time FromNmeaDateStr(const std::string& text)
{
    int day = 0, month = 0, year = 0;
    if (!ReadSixDigits(text, day, month, year))
        return Time();
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return Time();
    // Receivers of the last century wrote 80-99 for 1980-1999; a log that runs across new year
    // 2000 stays in order.
    const int firstYearOfLastCentury = 80;
    return Time((year < firstYearOfLastCentury ? 2000 : 1900) + year, month, day, 0, 0, 0, 0);
}

TimeSpan FromNmeaTimeStr(const std::string& field)
{
    std::string text = field;
    String::Trim(text);
    int hours = 0, minutes = 0, seconds = 0;
    if (text.size() <= 5 || !ReadSixDigits(text, hours, minutes, seconds))
        return TimeSpan::Invalid();
    if (hours > 23 || minutes > 59 || seconds > 59)
        return TimeSpan::Invalid();
    double milliseconds = text.size() > 6 ? NmeaFraction(text) * 1000 : 0;
    if (milliseconds >= 1000)
        milliseconds = 999.9;
    return TimeSpan(hours, minutes, seconds + milliseconds / 1000);
}

std::string ToNmeaDateStr(const Time& time)
{
    if (time.IsNull())
        return "000000";
    const TimeComponents c = ComponentsOf(time);
    std::string text;
    AppendJoined(text, {c.day, c.month, c.year % 100}, 2, 0);
    return text;
}

std::string ToNmeaTimeStr(const TimeSpan& timeOfDay, MillisecondsStatus status)
{
    return GetHMS(Time(timeOfDay), status, 0);
}

std::wstring GetTimestampStr(const Time& time)
{
    if (time.IsNull())
        return L"00.00.00 00:00:00";
    const TimeComponents c = ComponentsOf(time);
    std::string text;
    AppendJoined(text, {c.day, c.month, c.year % 100}, 2, '.');
    text += ' ';
    AppendJoined(text, {c.hour, c.minute, c.second}, 2, ':');
    text += '.';
    AppendDigits(text, c.millisecond, 3);
    return String::Utf8ToWide(text);
}

std::string GetYMD(const Time& time, char sep)
{
    const TimeComponents c = ComponentsOf(time);
    std::string text;
    AppendJoined(text, {c.year, c.month, c.day}, 4, sep);
    return text;
}

std::string GetHMS(const Time& time, MillisecondsStatus status, char sep)
{
    const TimeComponents c = ComponentsOf(time);
    std::string text;
    AppendJoined(text, {c.hour, c.minute, c.second}, 2, sep);
    AppendFraction(text, c.millisecond, status);
    return text;
}

}  // namespace TimeConv
