/*
 * Checks unit conversion by tables: each row names a unit and its factor to the base unit, and one
 * loop runs both directions for it. Small adapters give the distance, speed and acceleration
 * converters one common signature, so they can share a table. Units travel as plain int and are
 * cast at the call, which lets rows carry values outside the enumerations. Temperature has an
 * offset as well as a factor and is tested apart.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/UnitsConv.h"

namespace {

using U = UnitsConv;

// One unit of a kind, the converters of that kind, and what one unit is in the base unit.
struct FactorRow
{
    const char* kind;
    // An int, not an enumeration, because it holds units of three different kinds as well as
    // unknown values such as -7.
    int units;
    double toBase;
    double (*toBaseUnits)(double, int);
    double (*fromBaseUnits)(double, int);
};

// This adapter and the five after it cast the int to the enumeration of their kind, so that all
// fit the function pointers in FactorRow.
double DistTo(double v, int u)
{
    return U::UnitsToMeters(v, static_cast<U::DistanceUnits>(u));
}
double DistFrom(double v, int u)
{
    return U::MetersToUnits(v, static_cast<U::DistanceUnits>(u));
}
double SpeedTo(double v, int u)
{
    return U::UnitsToKmh(v, static_cast<U::SpeedUnits>(u));
}
double SpeedFrom(double v, int u)
{
    return U::KmhToUnits(v, static_cast<U::SpeedUnits>(u));
}
double AccelTo(double v, int u)
{
    return U::UnitsToMs2(v, static_cast<U::AccelUnits>(u));
}
double AccelFrom(double v, int u)
{
    return U::Ms2ToUnits(v, static_cast<U::AccelUnits>(u));
}

const FactorRow FACTOR_ROWS[] = {
    {"distance", U::METRES, 1.0, DistTo, DistFrom},
    {"distance", U::KILOMETRES, 1000.0, DistTo, DistFrom},
    {"distance", U::FEET, 0.3048, DistTo, DistFrom},
    {"distance", U::MILES, 1609.344, DistTo, DistFrom},
    {"distance", U::NAUTICAL_MILES, 1852.0, DistTo, DistFrom},
    {"speed", U::KMH, 1.0, SpeedTo, SpeedFrom},
    {"speed", U::METRES_PER_SECOND, 3.6, SpeedTo, SpeedFrom},
    {"speed", U::MPH, 1.609, SpeedTo, SpeedFrom},
    {"speed", U::KNOTS, 1.852, SpeedTo, SpeedFrom},
    {"accel", U::METRES_PER_SECOND2, 1.0, AccelTo, AccelFrom},
    {"accel", U::FEET_PER_SECOND2, 0.3048, AccelTo, AccelFrom},
    {"accel", U::STANDARD_GRAVITY, 9.81, AccelTo, AccelFrom},
    // Unknown units, as a stale or damaged setting gives them: factor 1.
    {"distance", -1, 1.0, DistTo, DistFrom},
    {"distance", 5, 1.0, DistTo, DistFrom},
    {"distance", 1000000, 1.0, DistTo, DistFrom},
    {"speed", 4, 1.0, SpeedTo, SpeedFrom},
    {"speed", -7, 1.0, SpeedTo, SpeedFrom},
    {"accel", 3, 1.0, AccelTo, AccelFrom},
    {"accel", -1, 1.0, AccelTo, AccelFrom},
};

}  // namespace

TEST(UnitsConv, Factors)
{
    for (const FactorRow& row : FACTOR_ROWS) {
        // Names the row in a failure message, as all rows share the same two checks.
        SCOPED_TRACE(std::string(row.kind) + " " + std::to_string(row.units));
        // For miles, 2 must give 2 * 1609.344 = 3218.688 metres, and the next check turns that
        // back into 2. EXPECT_DOUBLE_EQ allows the last-digit rounding of the arithmetic.
        EXPECT_DOUBLE_EQ(row.toBaseUnits(2.0, row.units), 2.0 * row.toBase);
        EXPECT_DOUBLE_EQ(row.fromBaseUnits(2.0 * row.toBase, row.units), 2.0);
    }
}

// Fixed figures that do not depend on the table above. In the last check 1.609344 km/h divided by
// the speed factor 1.609 gives about 1.0002 mph, hence the comparison with "greater than".
TEST(UnitsConv, KnownValues)
{
    EXPECT_DOUBLE_EQ(U::KmhToUnits(100, U::KNOTS), 100 / 1.852);
    EXPECT_DOUBLE_EQ(U::UnitsToKmh(1, U::METRES_PER_SECOND), 3.6);
    // Exact equality can be asked for here, since a number divided by itself is exactly 1.
    EXPECT_EQ(U::MetersToUnits(1609.344, U::MILES), 1.0);
    // The speed table's mile is the rounded one.
    EXPECT_GT(U::KmhToUnits(1.609344, U::MPH), 1.0);
}

TEST(UnitsConv, Temperature)
{
    EXPECT_DOUBLE_EQ(U::DegreesCToUnits(100, U::FAHRENHEIT), 212);
    EXPECT_DOUBLE_EQ(U::UnitsToDegreesC(212, U::FAHRENHEIT), 100);
    // At -40 both scales agree: -40 * 1.8 + 32 = -40. A wrong sign or a wrong order of scaling and
    // offset shows up here.
    EXPECT_DOUBLE_EQ(U::DegreesCToUnits(-40, U::FAHRENHEIT), -40);
    // None of these is Fahrenheit, so the value must pass through unchanged, which is why the
    // comparison is exact.
    for (int units : {0, 2, -1, 99}) {
        const auto t = static_cast<U::TemperatureUnits>(units);
        EXPECT_EQ(U::DegreesCToUnits(21.5, t), 21.5);
        EXPECT_EQ(U::UnitsToDegreesC(21.5, t), 21.5);
    }
}

TEST(UnitsConv, UnitsOfMeasuringSystems)
{
    struct Row
    {
        // Kept as int so that the rows can hold systems that do not exist, here 7 and -1; they
        // must give the same units as system 0.
        int system;
        U::DistanceUnits small, large;
        U::SpeedUnits speed;
        U::AccelUnits accel;
    };
    // Systems 2 and 3 share nautical miles and knots and differ only in the small distance and the
    // acceleration, metres against feet, so each getter needs its own column.
    const Row rows[] = {
        {0, U::METRES, U::KILOMETRES, U::KMH, U::METRES_PER_SECOND2},
        {1, U::FEET, U::MILES, U::MPH, U::FEET_PER_SECOND2},
        {2, U::METRES, U::NAUTICAL_MILES, U::KNOTS, U::METRES_PER_SECOND2},
        {3, U::FEET, U::NAUTICAL_MILES, U::KNOTS, U::FEET_PER_SECOND2},
        {7, U::METRES, U::KILOMETRES, U::KMH, U::METRES_PER_SECOND2},
        {-1, U::METRES, U::KILOMETRES, U::KMH, U::METRES_PER_SECOND2},
    };
    for (const Row& row : rows) {
        const auto system = static_cast<U::MeasuringSystem>(row.system);
        SCOPED_TRACE(row.system);
        EXPECT_EQ(U::GetSmallDistUnits(system), row.small);
        EXPECT_EQ(U::GetLargeDistUnits(system), row.large);
        EXPECT_EQ(U::GetSpeedUnits(system), row.speed);
        EXPECT_EQ(U::GetAccelUnits(system), row.accel);
    }
}
