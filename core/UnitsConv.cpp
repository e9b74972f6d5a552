/*
 * Converts by tables that hold the size of each unit in the base unit: multiplying by the factor
 * leads to the base unit, dividing leads back. Temperature also has an offset and is computed
 * directly. The Get functions choose the units that belong to a measuring system. No state is kept
 * between calls.
 */
#include "core/UnitsConv.h"

#include <cstddef>

namespace {

// One unit expressed in the base unit. The mile per hour is 1.609 km/h, not 1.609344: exported
// files and displays have always used that rounding.
const double DISTANCE_FACTORS[] = {1.0, 1000.0, 0.3048, 1609.344, 1852.0};
// In km/h, indexed by SpeedUnits, so the order must match the enumeration.
const double SPEED_FACTORS[] = {1.0, 3.6, 1.609, 1.852};
// In m/s², indexed by AccelUnits in the same way.
const double ACCEL_FACTORS[] = {1.0, 0.3048, 9.81};

// N is deduced from the table, so the range check follows its length. Distance unit 5 is outside
// the five entries and gives 1.0.
template <size_t N>
double Factor(const double (&table)[N], int units)
{
    if (units < 0 || static_cast<size_t>(units) >= N)
        return 1.0;
    return table[units];
}

}  // namespace

double UnitsConv::UnitsToMeters(double value, DistanceUnits units)
{
    // 2 MILES become 2 * 1609.344 = 3218.688 metres.
    return value * Factor(DISTANCE_FACTORS, units);
}

double UnitsConv::MetersToUnits(double metres, DistanceUnits units)
{
    return metres / Factor(DISTANCE_FACTORS, units);
}

double UnitsConv::UnitsToKmh(double value, SpeedUnits units)
{
    return value * Factor(SPEED_FACTORS, units);
}

double UnitsConv::KmhToUnits(double kmh, SpeedUnits units)
{
    return kmh / Factor(SPEED_FACTORS, units);
}

double UnitsConv::UnitsToMs2(double value, AccelUnits units)
{
    return value * Factor(ACCEL_FACTORS, units);
}

double UnitsConv::Ms2ToUnits(double value, AccelUnits units)
{
    return value / Factor(ACCEL_FACTORS, units);
}

double UnitsConv::UnitsToDegreesC(double value, TemperatureUnits units)
{
    // The offset goes before the scaling: 212 °F gives 180 * 5 / 9 = 100 °C.
    return units == FAHRENHEIT ? (value - 32.0) * 5.0 / 9.0 : value;
}

double UnitsConv::DegreesCToUnits(double celsius, TemperatureUnits units)
{
    // The reverse order: 100 °C gives 180, then 212 °F.
    return units == FAHRENHEIT ? celsius * 9.0 / 5.0 + 32.0 : celsius;
}

UnitsConv::DistanceUnits UnitsConv::GetSmallDistUnits(MeasuringSystem system)
{
    return (system == FEET_AND_MILES || system == FEET_AND_NAUTICAL_MILES) ? FEET : METRES;
}

UnitsConv::DistanceUnits UnitsConv::GetLargeDistUnits(MeasuringSystem system)
{
    switch (system) {
        case FEET_AND_MILES:
            return MILES;
        case METRES_AND_NAUTICAL_MILES:
        case FEET_AND_NAUTICAL_MILES:
            return NAUTICAL_MILES;
        // Takes METRIC and also any value outside the enumeration.
        default:
            return KILOMETRES;
    }
}

UnitsConv::SpeedUnits UnitsConv::GetSpeedUnits(MeasuringSystem system)
{
    switch (system) {
        case FEET_AND_MILES:
            return MPH;
        case METRES_AND_NAUTICAL_MILES:
        case FEET_AND_NAUTICAL_MILES:
            return KNOTS;
        default:
            return KMH;
    }
}

UnitsConv::AccelUnits UnitsConv::GetAccelUnits(MeasuringSystem system)
{
    return (system == FEET_AND_MILES || system == FEET_AND_NAUTICAL_MILES) ? FEET_PER_SECOND2
                                                                           : METRES_PER_SECOND2;
}
