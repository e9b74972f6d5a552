/*
 * Checks the texts UnitsDisp builds from stored values: the conversion to the current measuring
 * system, the choice of unit, the number of decimals and the notation. A test picks the system
 * with UseSystem, which sets a shared option, and the calls after it depend on that choice until
 * the next one. The expected texts are in the "C" locale except where a test initializes another.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "commonui/UnitsDisp.h"
#include "commonui/tests/UnitsTestEnv.h"

namespace {

struct Row
{
    int system;
    // In metres, whatever the system.
    double value;
    std::wstring expected;
};

}  // namespace

// Gives the shared fixture a test suite name of its own.
class UnitsDispTest : public UnitsTest
{
};

TEST_F(UnitsDispTest, SmartDistanceSwitchesUnitsByMagnitudeInEachSystem)
{
    // The metric switch lies at 999.5 m, where rounding would otherwise show "1000 m". The other
    // systems switch at a tenth of the large unit: 160.9344 m for a mile, 185.2 m for a nautical
    // mile. Two decimals become one from 100 large units on. That is decided before rounding, so
    // 99999 m is 99.999 km and reads "100.00 km".
    const Row rows[] = {
        {0, 999.4, L"999 m"},       {0, 999.5, L"1.00 km"},   {0, 99999, L"100.00 km"},
        {0, 100000, L"100.0 km"},   {0, 123456, L"123.5 km"}, {0, 0, L"0 m"},
        {1, 150, L"492 ft"},        {1, 160.9, L"528 ft"},    {1, 160.94, L"0.10 mi"},
        {1, 160934.4, L"100.0 mi"}, {2, 150, L"150 m"},       {2, 185.1, L"185 m"},
        {2, 185.21, L"0.10 nmi"},   {3, 150, L"492 ft"},      {3, 185.1, L"607 ft"},
        {3, 18520, L"10.00 nmi"},   {4, 999.5, L"1.00 km"},  // an unknown system is the metric one
    };
    for (const Row& row : rows) {
        UseSystem(row.system);
        EXPECT_EQ(UnitsDisp::GetSmartDistanceString(row.value), row.expected)
            << "system " << row.system << ", " << row.value << " m";
    }
}

TEST_F(UnitsDispTest, DistanceAltitudeAndScaleFollowTheSystem)
{
    UseSystem(0);
    // With true as the last argument, a decimal is given up for each digit before the point: of
    // three, 0.5 km keeps three, 1 km two and 12.5 km one. 1234.567 km has more such digits than
    // its two decimals and shows none. With false the count is used as given.
    EXPECT_EQ(UnitsDisp::GetDistanceString(12500, 3, true), L"12.5 km");
    EXPECT_EQ(UnitsDisp::GetDistanceString(500, 3, true), L"0.500 km");
    EXPECT_EQ(UnitsDisp::GetDistanceString(1000, 3, true), L"1.00 km");
    EXPECT_EQ(UnitsDisp::GetDistanceString(1234567, 2, true), L"1235 km");
    EXPECT_EQ(UnitsDisp::GetDistanceString(12500, 3, false), L"12.500 km");
    EXPECT_EQ(UnitsDisp::GetAltitudeString(1234.56, 1), L"1234.6 m");
    EXPECT_EQ(UnitsDisp::GetScaleString(2.5, 1), L"2.5 m/px");

    UseSystem(1);
    EXPECT_EQ(UnitsDisp::GetDistanceString(16093.44, 2, false), L"10.00 mi");
    EXPECT_EQ(UnitsDisp::GetAltitudeString(100, 0), L"328 ft");
    // 3.048 m are exactly 10 ft, so a scale is converted like a length and stays per pixel.
    EXPECT_EQ(UnitsDisp::GetScaleString(3.048, 1), L"10.0 ft/px");

    UseSystem(2);
    EXPECT_EQ(UnitsDisp::GetDistanceString(1852, 1, false), L"1.0 nmi");
    // System 2 keeps altitudes in metres and system 3 shows them in feet, though both measure
    // distance in nautical miles.
    EXPECT_EQ(UnitsDisp::GetAltitudeString(100, 0), L"100 m");

    UseSystem(3);
    EXPECT_EQ(UnitsDisp::GetDistanceString(3704, 2, true), L"2.0 nmi");
    EXPECT_EQ(UnitsDisp::GetAltitudeString(100, 0), L"328 ft");
}

TEST_F(UnitsDispTest, SpeedAndAccelerationDecideAutomaticDecimalsOnTheStoredValue)
{
    // The same number is passed as a speed in km/h and as an acceleration in m/s^2. Decimals of -1
    // mean one below 10 and none from 10 on, judged before conversion: 10 km/h is 6.21 mph but
    // reads "6 mph", and 9.9 m/s^2 is 32.48 ft/s^2 but reads "32.5".
    const struct
    {
        int system;
        double value;
        int decimals;
        std::wstring speed;
        std::wstring accel;
    } rows[] = {
        {0, 9.9, -1, L"9.9 km/h", L"9.9 m/s^2"},       {0, 10, -1, L"10 km/h", L"10 m/s^2"},
        {1, 9.9, -1, L"6.2 mph", L"32.5 ft/s^2"},      {1, 10, -1, L"6 mph", L"33 ft/s^2"},
        {2, 18.52, 2, L"10.00 knots", L"18.52 m/s^2"}, {3, 9.9, -1, L"5.3 knots", L"32.5 ft/s^2"},
    };
    for (const auto& row : rows) {
        UseSystem(row.system);
        EXPECT_EQ(UnitsDisp::GetSpeedString(row.value, row.decimals), row.speed);
        EXPECT_EQ(UnitsDisp::GetAccelString(row.value, row.decimals), row.accel);
    }
}

TEST_F(UnitsDispTest, HeartRateCadenceAndTemperature)
{
    EXPECT_EQ(UnitsDisp::GetHeartRateString(142), L"142 bpm");
    EXPECT_EQ(UnitsDisp::GetCadenceString(88, UnitsDisp::REVOLUTIONS_PER_MINUTE), L"88 rpm");
    // 3 stands for a cadence type that is not known, which is shown as steps per minute.
    EXPECT_EQ(UnitsDisp::GetCadenceString(170, UnitsDisp::CadenceType(3)), L"170 spm");
    // The temperature is shown as stored, in Celsius, whatever the temperature option says.
    OptUnits::GetInstance().GetTemperatureUnitsI()->Set(1);
    EXPECT_EQ(UnitsDisp::GetTemperatureString(21.46, 1), L"21.5 \u00B0C");
    EXPECT_EQ(UnitsDisp::GetTemperatureString(-3, 0), L"-3 \u00B0C");
}

TEST_F(UnitsDispTest, UnitNotationsAndTheirFallbackForUnknownValues)
{
    EXPECT_EQ(UnitsDisp::GetUnitNotation(UnitsConv::NAUTICAL_MILES), L"nmi");
    // The casts pick the overload as well as an unknown value. Each kind of unit falls back to its
    // own metric notation: m, km/h, or metres with kilometres.
    EXPECT_EQ(UnitsDisp::GetUnitNotation(UnitsConv::DistanceUnits(9)), L"m");
    EXPECT_EQ(UnitsDisp::GetUnitNotation(UnitsConv::KNOTS), L"knots");
    EXPECT_EQ(UnitsDisp::GetUnitNotation(UnitsConv::SpeedUnits(-1)), L"km/h");
    EXPECT_EQ(UnitsDisp::GetUnitNotation(UnitsConv::STANDARD_GRAVITY), L"g");
    EXPECT_EQ(UnitsDisp::GetUnitNotation(UnitsConv::FAHRENHEIT), L"\u00B0F");
    EXPECT_EQ(UnitsDisp::GetUnitNotation(UnitsConv::METRES_AND_NAUTICAL_MILES),
              L"Meters, nautical miles");
    EXPECT_EQ(UnitsDisp::GetUnitNotation(UnitsConv::FEET_AND_NAUTICAL_MILES),
              L"Feet, nautical miles");
    EXPECT_EQ(UnitsDisp::GetUnitNotation(UnitsConv::MeasuringSystem(7)), L"Meters, kilometers");
    EXPECT_EQ(UnitsDisp::GetCadenceNotation(UnitsDisp::STEPS_PER_MINUTE), L"spm");
}

TEST_F(UnitsDispTest, NumbersAreGroupedByTheLocale)
{
    // Replaces the "C" locale set by the fixture. Only the grouping and the decimal sign follow
    // the locale; the unit texts stay the same.
    Locale::Initialize("en_US");
    UseSystem(1);
    EXPECT_EQ(UnitsDisp::GetAltitudeString(12345, 0), L"40,502 ft");
    EXPECT_EQ(UnitsDisp::GetSmartDistanceString(2000000), L"1,242.7 mi");
    Locale::Initialize("de_DE");
    UseSystem(0);
    EXPECT_EQ(UnitsDisp::GetSmartDistanceString(1234567), L"1.234,6 km");
    EXPECT_EQ(UnitsDisp::GetHeartRateString(1500), L"1.500 bpm");
}

TEST_F(UnitsDispTest, NonFiniteValuesGiveTextNotACrash)
{
    UseSystem(0);
    const double nan = std::nan("");
    // Comparisons with NaN are false, so no threshold can be relied on to catch it. The exact text
    // is left open; it just must not be empty.
    EXPECT_FALSE(UnitsDisp::GetSmartDistanceString(nan).empty());
    // In metres this has 301 digits before the point, far more than a small fixed buffer would
    // hold.
    EXPECT_FALSE(UnitsDisp::GetSmartDistanceString(-1e300).empty());
    UseSystem(1);
    // A negative distance is below the switch to miles and so stays in feet, however large. The
    // result also exceeds a 32-bit integer.
    EXPECT_EQ(UnitsDisp::GetSmartDistanceString(-1e12), L"-3280839895013 ft");
}
