/*
 * Turns numbers, dates and times into display text using one shared LocaleSettings snapshot
 * guarded by g_mutex. Store works out a new snapshot from a QLocale and puts it in place; Settings
 * hands each caller a copy and loads the system locale when nothing has been stored yet. The time
 * functions meet in FormatTime, which assembles the text from the separator, hour style and AM/PM
 * texts of the snapshot, while integers, doubles and dates go straight to the QLocale kept in it.
 */
#include "core/Locale.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QString>
#include <mutex>

#include "core/TimeConv.h"

namespace {

// What the formatting functions need of a locale, worked out once.
struct LocaleSettings
{
    QLocale locale = QLocale::c();
    std::wstring timeSeparator = L":";
    bool twoDigitHour = true;
    bool hasMarker = false;
    std::wstring amText;
    std::wstring pmText;
    std::wstring decimalSeparator = L".";
    UnitsConv::MeasuringSystem measuringSystem = UnitsConv::METRIC;
};

std::mutex g_mutex;
bool g_initialized = false;
LocaleSettings g_settings;

bool IsFormatLetter(QChar c)
{
    return c.isLetter() && c != QLatin1Char('\'');
}

// Reads hour style, time separator and AM/PM use from the locale's short time format.
void ReadTimeFormat(LocaleSettings& settings)
{
    // Qt gives a pattern such as h:mm AP. Here hour is 0 and end becomes 1, so the hour has one
    // digit, the separator is the colon and the letter A sets hasMarker; HH:mm gives two digits
    // and no marker.
    const QString format = settings.locale.timeFormat(QLocale::ShortFormat);
    int hour = format.indexOf(QRegularExpression(QStringLiteral("[hH]")));
    settings.hasMarker = format.contains(QLatin1Char('a'), Qt::CaseInsensitive);
    if (hour < 0)
        return;
    int end = hour;
    while (end < format.size() && format[end].toLower() == QLatin1Char('h'))
        ++end;
    settings.twoDigitHour = end - hour >= 2;
    QString separator;
    for (int i = end; i < format.size() && !IsFormatLetter(format[i]); ++i) {
        if (format[i] != QLatin1Char('\''))
            separator += format[i];
    }
    // A pattern with nothing between the hour and the next letter keeps the default colon.
    if (!separator.isEmpty())
        settings.timeSeparator = separator.left(3).toStdWString();
}

LocaleSettings ReadSettings(const QLocale& locale)
{
    LocaleSettings settings;
    settings.locale = locale;
    ReadTimeFormat(settings);
    settings.amText = locale.amText().left(8).toStdWString();
    settings.pmText = locale.pmText().left(8).toStdWString();
    settings.decimalSeparator = locale.decimalPoint().left(2).toStdWString();
    if (locale.measurementSystem() == QLocale::ImperialUSSystem)
        settings.measuringSystem = UnitsConv::FEET_AND_MILES;
    return settings;
}

void Store(const QLocale& locale)
{
    // Worked out before the lock is taken, so that other threads wait only for the copy.
    LocaleSettings settings = ReadSettings(locale);
    std::lock_guard<std::mutex> lock(g_mutex);
    g_settings = settings;
    g_initialized = true;
}

LocaleSettings Settings()
{
    {
        // This lock must be gone before Initialize is called, since Store takes the same
        // non-recursive mutex and the thread would block on itself.
        std::lock_guard<std::mutex> lock(g_mutex);
        if (g_initialized)
            return g_settings;
    }
    Locale::Initialize();
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_settings;
}

std::wstring TwoDigits(int n)
{
    return std::wstring{wchar_t(L'0' + n / 10 % 10), wchar_t(L'0' + n % 10)};
}

// The fraction of the second to that many digits (1 to 3), truncated, zero-padded.
std::wstring Fraction(int milliseconds, int digits)
{
    // 45 ms becomes 045, and two digits of it 04.
    std::wstring text{wchar_t(L'0' + milliseconds / 100), wchar_t(L'0' + milliseconds / 10 % 10),
                      wchar_t(L'0' + milliseconds % 10)};
    return text.substr(0, digits);
}

std::wstring FormatTime(const Time& t, int digits, bool absolute)
{
    TimeConv::TimeComponents c;
    TimeConv::GetComponents(t, c);
    if (c.year < 0)
        return std::wstring();
    const LocaleSettings settings = Settings();
    const bool twelveHours = settings.hasMarker && !absolute;
    // Hours 0 and 12 both read 12 on a twelve-hour clock, and 13 reads 1.
    int hour = twelveHours ? (c.hour % 12 == 0 ? 12 : c.hour % 12) : c.hour;
    std::wstring text =
        settings.twoDigitHour || hour >= 10 ? TwoDigits(hour) : std::wstring(1, L'0' + hour);
    text += settings.timeSeparator + TwoDigits(c.minute);
    if (digits >= 0)
        text += settings.timeSeparator + TwoDigits(c.second);
    if (digits > 0)
        text += settings.decimalSeparator + Fraction(c.millisecond, digits > 3 ? 3 : digits);
    // Chosen by the 24-hour value: midnight already reads 12 in hour and would otherwise come out
    // as PM.
    if (twelveHours)
        text += L" " + (c.hour < 12 ? settings.amText : settings.pmText);
    return text;
}

}  // namespace

bool Locale::Initialize()
{
    Store(QLocale::system());
    return true;
}

bool Locale::Initialize(const std::string& name)
{
    Store(QLocale(QString::fromStdString(name)));
    return true;
}

std::wstring Locale::GetIntString(int n)
{
    return Settings().locale.toString(n).toStdWString();
}

std::wstring Locale::GetDoubleString(double x, int decimals)
{
    return Settings().locale.toString(x, 'f', decimals < 0 ? 0 : decimals).toStdWString();
}

std::wstring Locale::GetDateString(const Time& t, bool shortForm)
{
    TimeConv::TimeComponents c;
    TimeConv::GetComponents(t, c);
    QDate date(c.year, c.month, c.day);
    // QDate has no year 0 and rejects days such as 30 February, so these give an empty text as
    // well.
    if (c.year < 0 || !date.isValid())
        return std::wstring();
    QLocale::FormatType form = shortForm ? QLocale::ShortFormat : QLocale::LongFormat;
    return Settings().locale.toString(date, form).toStdWString();
}

std::wstring Locale::GetTimeString(const Time& t, int digits)
{
    return FormatTime(t, digits, false);
}

std::wstring Locale::GetAbsoluteTimeString(const Time& t, int digits)
{
    return FormatTime(t, digits, true);
}

std::wstring Locale::GetDateTimeString(const Time& t, int digits)
{
    std::wstring date = GetDateString(t, true);
    std::wstring time = GetTimeString(t, digits);
    if (date.empty() || time.empty())
        return std::wstring();
    return date + L" " + time;
}

UnitsConv::MeasuringSystem Locale::GetMeasuringSystem()
{
    return Settings().measuringSystem;
}
