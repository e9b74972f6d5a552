#pragma once

// Converts values between the fixed units in which they are stored (metres, km/h, m/s²,
// degrees Celsius) and the units of the user's measuring system. Unit values usually come
// from stored settings, so the enumerations take any int, and a value outside them converts
// with factor 1 (the base unit) instead of reading past the factor table.
class UnitsConv
{
public:
    // Any other value behaves as METRIC.
    enum MeasuringSystem : int
    {
        METRIC = 0,
        FEET_AND_MILES = 1,
        METRES_AND_NAUTICAL_MILES = 2,
        FEET_AND_NAUTICAL_MILES = 3
    };
    enum DistanceUnits : int
    {
        METRES = 0,
        KILOMETRES = 1,
        FEET = 2,
        MILES = 3,
        NAUTICAL_MILES = 4
    };
    enum SpeedUnits : int
    {
        KMH = 0,
        METRES_PER_SECOND = 1,
        MPH = 2,
        KNOTS = 3
    };
    enum AccelUnits : int
    {
        METRES_PER_SECOND2 = 0,
        FEET_PER_SECOND2 = 1,
        STANDARD_GRAVITY = 2
    };
    // Any other value means Celsius.
    enum TemperatureUnits : int
    {
        CELSIUS = 0,
        FAHRENHEIT = 1
    };

    static double UnitsToMeters(double value, DistanceUnits units);
    static double MetersToUnits(double metres, DistanceUnits units);
    static double UnitsToKmh(double value, SpeedUnits units);
    static double KmhToUnits(double kmh, SpeedUnits units);
    static double UnitsToMs2(double value, AccelUnits units);
    static double Ms2ToUnits(double value, AccelUnits units);
    static double UnitsToDegreesC(double value, TemperatureUnits units);
    static double DegreesCToUnits(double celsius, TemperatureUnits units);

    static DistanceUnits GetSmallDistUnits(MeasuringSystem system);
    static DistanceUnits GetLargeDistUnits(MeasuringSystem system);
    static SpeedUnits GetSpeedUnits(MeasuringSystem system);
    static AccelUnits GetAccelUnits(MeasuringSystem system);
};
