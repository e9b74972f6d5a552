/*
 * Keeps a point in time as one double of seconds since the epoch and does all arithmetic and
 * comparison on it. Calendar fields are turned into a day count by Calendar, while spans, day
 * counts and plain seconds come in through TimeSpan. The compound operators change their object;
 * the binary ones run them on a copy.
 */
#include "core/Time.h"

#include <cmath>
#include <ctime>

#include "core/Calendar.h"

Time::Time(int year, int month, int day, int hour, int minute, int second, double milliseconds)
{
    // Returning here leaves m_seconds at its default 0, so a rejected date gives the null time.
    if (!Calendar::IsValidDate(year, month, day))
        return;
    // Widened to 64 bits before multiplying, since a large hour times 3600 would overflow int.
    // 1899-12-31 01:00:00 gives 1 * 86400 + 3600 = 90000.
    const int64_t wholeSeconds = Calendar::DaysFromDate(year, month, day) * 86400 +
                                 int64_t{hour} * 3600 + int64_t{minute} * 60 + second;
    m_seconds = static_cast<double>(wholeSeconds) + milliseconds / 1000;
}

Time::Time(const TimeSpan& sinceEpoch) : m_seconds(sinceEpoch.GetInSeconds()) {}

Time Time::TimeDays(double days)
{
    return TimeSeconds(days * SECONDS_PER_DAY);
}

Time Time::TimeSeconds(double seconds)
{
    return Time(TimeSpan::FromSeconds(seconds));
}

Time Time::GetCurTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr)
        return Time();
    // tm_year counts from 1900 and tm_mon from 0, hence the two corrections.
    return Time(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                local.tm_sec, 0);
}

Time Time::GetDate() const
{
    // Floor, not truncation, keeps times before the epoch in their own day: -3600 s becomes day
    // -1, that is -86400.
    return TimeSeconds(std::floor(m_seconds / SECONDS_PER_DAY) * SECONDS_PER_DAY);
}

TimeSpan Time::GetTime() const
{
    // For -3600 s this is -3600 + 86400 = 82800, or 23:00.
    return TimeSpan::FromSeconds(m_seconds - GetDate().m_seconds);
}

Time& Time::operator+=(const TimeSpan& span)
{
    m_seconds += span.GetInSeconds();
    return *this;
}

Time& Time::operator-=(const TimeSpan& span)
{
    m_seconds -= span.GetInSeconds();
    return *this;
}

Time operator+(const Time& time, const TimeSpan& span)
{
    return Time(time) += span;
}

Time operator+(const TimeSpan& span, const Time& time)
{
    return Time(time) += span;
}

Time operator-(const Time& time, const TimeSpan& span)
{
    return Time(time) -= span;
}

TimeSpan operator-(const Time& a, const Time& b)
{
    return TimeSpan::FromSeconds(a.GetAbsSeconds() - b.GetAbsSeconds());
}

bool operator<(const Time& a, const Time& b)
{
    return a.GetAbsSeconds() < b.GetAbsSeconds();
}

bool operator<=(const Time& a, const Time& b)
{
    return a.GetAbsSeconds() <= b.GetAbsSeconds();
}

bool operator>(const Time& a, const Time& b)
{
    return a.GetAbsSeconds() > b.GetAbsSeconds();
}

bool operator>=(const Time& a, const Time& b)
{
    return a.GetAbsSeconds() >= b.GetAbsSeconds();
}

bool operator==(const Time& a, const Time& b)
{
    // Exact comparison of doubles: times reached by different arithmetic may differ in the last
    // bits.
    return a.GetAbsSeconds() == b.GetAbsSeconds();
}

bool operator!=(const Time& a, const Time& b)
{
    return a.GetAbsSeconds() != b.GetAbsSeconds();
}
