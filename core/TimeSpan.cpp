/*
 * Holds a length of time as a double of seconds, whatever unit it was given in. Invalidity is not
 * a separate flag but one reserved number of seconds, which Invalid stores and IsValid looks for.
 * The binary operators copy their left operand and apply the compound ones, so the rules of those
 * hold for both.
 */
#include "core/TimeSpan.h"

namespace {

constexpr double INVALID_SECONDS = -1e9;

double SecondsPerUnit(TimeSpan::Duration unit)
{
    switch (unit) {
        case TimeSpan::Minutes:
            return 60;
        case TimeSpan::Hours:
            return 3600;
        case TimeSpan::Days:
            return 86400;
        default:
            // Any unit other than the three above counts as seconds.
            return 1;
    }
}

}  // namespace

TimeSpan::TimeSpan(Duration unit, double count) : m_seconds(count * SecondsPerUnit(unit)) {}

// The double factors keep large hours and minutes from overflowing int. Nothing is range-checked:
// 1, 30, 15.5 gives 3600 + 1800 + 15.5 = 5415.5.
TimeSpan::TimeSpan(int hours, int minutes, double seconds)
    : m_seconds(hours * 3600.0 + minutes * 60.0 + seconds)
{}

TimeSpan TimeSpan::Invalid()
{
    return FromSeconds(INVALID_SECONDS);
}

TimeSpan TimeSpan::FromSeconds(double seconds)
{
    TimeSpan span;
    span.m_seconds = seconds;
    return span;
}

bool TimeSpan::IsValid() const
{
    // Matches the exact marker only, so test validity before doing arithmetic: the marker plus 1 s
    // no longer equals it.
    return m_seconds != INVALID_SECONDS;
}

TimeSpan& TimeSpan::operator+=(const TimeSpan& other)
{
    m_seconds += other.m_seconds;
    return *this;
}

TimeSpan& TimeSpan::operator-=(const TimeSpan& other)
{
    m_seconds -= other.m_seconds;
    return *this;
}

TimeSpan& TimeSpan::operator*=(double factor)
{
    m_seconds *= factor;
    return *this;
}

TimeSpan& TimeSpan::operator/=(double divisor)
{
    // Dividing by zero leaves the span as it was: 90 s stays 90 s.
    if (divisor != 0)
        m_seconds /= divisor;
    return *this;
}

TimeSpan operator+(const TimeSpan& a, const TimeSpan& b)
{
    return TimeSpan(a) += b;
}

TimeSpan operator-(const TimeSpan& a, const TimeSpan& b)
{
    return TimeSpan(a) -= b;
}

TimeSpan operator*(const TimeSpan& span, double factor)
{
    return TimeSpan(span) *= factor;
}

TimeSpan operator/(const TimeSpan& span, double divisor)
{
    return TimeSpan(span) /= divisor;
}

bool operator<(const TimeSpan& a, const TimeSpan& b)
{
    // The marker takes part as an ordinary number, so an invalid span sorts before any span longer
    // than -1e9 s.
    return a.GetInSeconds() < b.GetInSeconds();
}

bool operator<=(const TimeSpan& a, const TimeSpan& b)
{
    return a.GetInSeconds() <= b.GetInSeconds();
}

bool operator>(const TimeSpan& a, const TimeSpan& b)
{
    return a.GetInSeconds() > b.GetInSeconds();
}

bool operator>=(const TimeSpan& a, const TimeSpan& b)
{
    return a.GetInSeconds() >= b.GetInSeconds();
}

bool operator==(const TimeSpan& a, const TimeSpan& b)
{
    // Two invalid spans compare equal, as both hold the same marker.
    return a.GetInSeconds() == b.GetInSeconds();
}

bool operator!=(const TimeSpan& a, const TimeSpan& b)
{
    return a.GetInSeconds() != b.GetInSeconds();
}
