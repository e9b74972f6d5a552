#pragma once

// A length of time in seconds, of either sign. The value -1e9 s marks an invalid span (what a
// parser returns for text it cannot read); 0 is a valid, empty span.
class TimeSpan
{
public:
    // The unit of the count given to the constructor; any other value counts as seconds.
    enum Duration : int
    {
        Seconds = 0,
        Minutes = 1,
        Hours = 2,
        Days = 3
    };

    TimeSpan() = default;
    TimeSpan(Duration unit, double count);
    TimeSpan(int hours, int minutes, double seconds);

    static TimeSpan Invalid();
    static TimeSpan FromSeconds(double seconds);

    // False only for exactly the invalid marker.
    bool IsValid() const;
    void SetInSeconds(double seconds) { m_seconds = seconds; }
    void SetNull() { m_seconds = 0; }

    double GetInSeconds() const { return m_seconds; }
    double GetInMinutes() const { return m_seconds / 60; }
    double GetInHours() const { return m_seconds / 3600; }
    double GetInDays() const { return m_seconds / 86400; }

    TimeSpan& operator+=(const TimeSpan& other);
    TimeSpan& operator-=(const TimeSpan& other);
    TimeSpan& operator*=(double factor);
    // Division by 0 leaves the span unchanged.
    TimeSpan& operator/=(double divisor);

private:
    double m_seconds = 0;
};

TimeSpan operator+(const TimeSpan& a, const TimeSpan& b);
TimeSpan operator-(const TimeSpan& a, const TimeSpan& b);
TimeSpan operator*(const TimeSpan& span, double factor);
// The span itself when the divisor is 0.
TimeSpan operator/(const TimeSpan& span, double divisor);

bool operator<(const TimeSpan& a, const TimeSpan& b);
bool operator<=(const TimeSpan& a, const TimeSpan& b);
bool operator>(const TimeSpan& a, const TimeSpan& b);
bool operator>=(const TimeSpan& a, const TimeSpan& b);
bool operator==(const TimeSpan& a, const TimeSpan& b);
bool operator!=(const TimeSpan& a, const TimeSpan& b);
