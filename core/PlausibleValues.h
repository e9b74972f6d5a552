#pragma once

#include <cmath>

// What a receiver or its sensors can report, with a wide margin. A number read from a file
// beyond these bounds, or not finite, is a broken value (garbage digits, 1e308, "inf"), not a
// measurement: the track readers keep no value in its place (an elevation of 0, a point without
// speed), so that it is neither shown, nor judged by the filters, nor saved again.
namespace PlausibleValues {

// Metres either side of sea level: the limit of the raw and CSV formats, far above any aircraft
// or balloon.
constexpr double MAX_ELEVATION = 1e6;
// km/h: twice the speed at which receivers stop reporting (1,000 knots).
constexpr double MAX_SPEED_KMH = 4000;
// Degrees: a course either way round the circle.
constexpr double MAX_AZIMUTH = 360;
// Receivers give 99.9 or so for the worst dilution of precision, and 0 for none at all.
constexpr double MAX_DOP = 1000;
// Degrees Celsius, beyond what any thermometer of a sports device measures.
constexpr double MIN_TEMPERATURE = -100;
constexpr double MAX_TEMPERATURE = 200;
// Satellites, heart beats and turns a minute: GPX and the track points keep them in one byte.
constexpr int MAX_COUNT = 255;

inline bool IsElevation(double metres)
{
    return std::fabs(metres) <= MAX_ELEVATION;
}

inline bool IsSpeedKmh(double speed)
{
    return speed >= 0 && speed <= MAX_SPEED_KMH;
}

inline bool IsAzimuth(double degrees)
{
    return std::fabs(degrees) <= MAX_AZIMUTH;
}

// A course read from a track file, by the one rule of every track reader: a value either way
// round the circle is the bearing it names, in [0, 360) (-10 is 350, 360 is 0); beyond that it
// is no course (false, course untouched).
inline bool ToCourse(double degrees, double& course)
{
    if (!IsAzimuth(degrees))
        return false;
    // Added to only when negative, so that a course in range keeps every digit.
    course = degrees < 0 ? degrees + MAX_AZIMUTH : degrees + 0.0;
    if (course >= MAX_AZIMUTH)
        course -= MAX_AZIMUTH;
    return true;
}

// A dilution of precision is never 0: receivers write 0 (or 0.0) for one they do not give.
inline bool IsDop(double dop)
{
    return dop > 0 && dop <= MAX_DOP;
}

inline bool IsTemperature(double celsius)
{
    return celsius >= MIN_TEMPERATURE && celsius <= MAX_TEMPERATURE;
}

inline bool IsCount(int count)
{
    return count >= 0 && count <= MAX_COUNT;
}

}  // namespace PlausibleValues
