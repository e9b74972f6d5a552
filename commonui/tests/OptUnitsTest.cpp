/*
 * Checks how the unit options are read from the registry section General, what they fall back to,
 * and how a change is stored and announced. Values are written first and the options object is
 * made afterwards through OptUnitsTestAccess, so each object starts from what the section holds at
 * that moment. A second object serves to prove that a set reached the registry and not just the
 * first object.
 */
#include <memory>

#include <gtest/gtest.h>

#include "commonui/OptUnits.h"
#include "commonui/tests/UnitsTestEnv.h"

// Declared outside the unnamed namespace, so that a class in a header can name it as a friend. It
// calls new itself because access granted to this struct would not extend to std::make_unique.
struct OptUnitsTestAccess
{
    static std::unique_ptr<OptUnits> Make() { return std::unique_ptr<OptUnits>(new OptUnits()); }
};

namespace {

RegistryKey General()
{
    return RegistryKey(L"General", RegistryKey::CurrentUserApp, true);
}

}  // namespace

class OptUnitsTest : public UnitsTest
{
};

TEST_F(OptUnitsTest, StoredValuesAreReadAsTheEnumerations)
{
    // Stored numbers are not taken over blindly. Coordinate format 4 and 0xFFFFFFFF read as
    // decimal degrees, the signs 5, 1 and 0xFFFFFFFF all read as letters, and a temperature other
    // than 1 reads as Celsius.
    const struct
    {
        unsigned coord, sign, system, temperature;
        CoordFormat coordRead;
        CoordSignFormat signRead;
        UnitsConv::MeasuringSystem systemRead;
        UnitsConv::TemperatureUnits temperatureRead;
    } rows[] = {
        {3, 5, 4, 1, COORD_UTM, SIGN_LETTERS, UnitsConv::METRIC, UnitsConv::FAHRENHEIT},
        {2, 1, 3, 2, COORD_DEG_MIN_SEC, SIGN_LETTERS, UnitsConv::FEET_AND_NAUTICAL_MILES,
         UnitsConv::CELSIUS},
        {4, 0, 0xFFFFFFFF, 0, COORD_DECIMAL_DEGREES, SIGN_NUMBERS, UnitsConv::METRIC,
         UnitsConv::CELSIUS},
        {0xFFFFFFFF, 0xFFFFFFFF, 2, 0xFFFFFFFF, COORD_DECIMAL_DEGREES, SIGN_LETTERS,
         UnitsConv::METRES_AND_NAUTICAL_MILES, UnitsConv::CELSIUS},
    };
    for (const auto& row : rows) {
        RegistryKey key = General();
        key.WriteDword(L"CoordDisplay", row.coord);
        key.WriteDword(L"CoordSignDisplay", row.sign);
        key.WriteDword(L"DistanceMS", row.system);
        key.WriteDword(L"Temperature", row.temperature);
        auto options = OptUnitsTestAccess::Make();
        EXPECT_EQ(options->GetCoordFormat(), row.coordRead) << row.coord;
        EXPECT_EQ(options->GetCoordSignFormat(), row.signRead) << row.sign;
        EXPECT_EQ(options->GetMeasuringSystem(), row.systemRead) << row.system;
        EXPECT_EQ(options->GetTemperatureUnits(), row.temperatureRead) << row.temperature;
    }
}

TEST_F(OptUnitsTest, FirstStartFollowsTheLocaleAndNothingElse)
{
    const struct
    {
        const char* locale;
        UnitsConv::MeasuringSystem system;
    } rows[] = {{"de_DE", UnitsConv::METRIC}, {"en_US", UnitsConv::FEET_AND_MILES}};
    // The en_US row runs after options were made for de_DE. It gets feet and miles only if the
    // earlier system, taken from the locale, was not left in the section.
    for (const auto& row : rows) {
        Locale::Initialize(row.locale);
        auto options = OptUnitsTestAccess::Make();
        EXPECT_EQ(options->GetMeasuringSystem(), row.system) << row.locale;
        EXPECT_EQ(options->GetCoordFormat(), COORD_DECIMAL_DEGREES);
        EXPECT_EQ(options->GetCoordSignFormat(), SIGN_NUMBERS);
        EXPECT_EQ(options->GetTemperatureUnits(), UnitsConv::CELSIUS);
    }
    // A stored system wins over the locale.
    General().WriteDword(L"DistanceMS", 2);
    // The locale alone would give FEET_AND_MILES, as in the row above, so the result shows which
    // source decided.
    Locale::Initialize("en_US");
    EXPECT_EQ(OptUnitsTestAccess::Make()->GetMeasuringSystem(),
              UnitsConv::METRES_AND_NAUTICAL_MILES);
}

TEST_F(OptUnitsTest, ASetIsStoredAndFiresTheChangeSignalOfTheSection)
{
    auto options = OptUnitsTestAccess::Make();
    int fired = 0;
    unsigned storedWhenFired = 0;
    // Declared after the options and the counters it captures, the connection is destroyed first
    // and cannot call into dead locals.
    boost::signals2::scoped_connection connection = options->Subscribe([&] {
        ++fired;
        // Read inside the slot: 3, the number for COORD_UTM, shows that the value is written
        // before the signal fires.
        storedWhenFired = General().ReadDword(L"CoordDisplay", 0);
    });
    options->GetCoordFormatI()->Set(COORD_UTM);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(storedWhenFired, 3u);
    EXPECT_EQ(options->GetCoordFormat(), COORD_UTM);
    // Another option of the same section raises the same signal, so the count goes from 1 to 2.
    options->GetMeasuringSystemI()->Set(UnitsConv::FEET_AND_MILES);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(OptUnitsTestAccess::Make()->GetMeasuringSystem(), UnitsConv::FEET_AND_MILES);
}
