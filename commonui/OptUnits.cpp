/*
 * Keeps the unit and coordinate settings as plain integers and turns them into enum values on
 * reading. The constructor gives each option its default and then ties it to a named value in the
 * section; the getters check the range at each call, so a damaged setting never leaves here as an
 * invalid enum value.
 */
#include "commonui/OptUnits.h"

#include "core/Locale.h"

OptUnits& OptUnits::GetInstance()
{
    return Singleton<OptUnits>::Instance();
}

OptUnits::OptUnits()
    : TnvOptionsBase(L"General"),
      m_coordFormat(COORD_DECIMAL_DEGREES),
      m_coordSignFormat(SIGN_NUMBERS),
      m_measuringSystem(Locale::GetMeasuringSystem()),
      m_temperatureUnits(UnitsConv::CELSIUS)
{
    // These names identify the stored values; under another name the user's earlier choice would
    // not be found.
    m_coordFormat.Init(GetTnvOptionSectI(), L"CoordDisplay");
    m_coordSignFormat.Init(GetTnvOptionSectI(), L"CoordSignDisplay");
    m_measuringSystem.Init(GetTnvOptionSectI(), L"DistanceMS");
    m_temperatureUnits.Init(GetTnvOptionSectI(), L"Temperature");
}

CoordFormat OptUnits::GetCoordFormat()
{
    const int value = m_coordFormat.Get();
    // A stored 3 gives COORD_UTM, while 4 or -1 gives decimal degrees.
    return value >= COORD_DEG_MIN && value <= COORD_UTM ? CoordFormat(value)
                                                        : COORD_DECIMAL_DEGREES;
}

CoordSignFormat OptUnits::GetCoordSignFormat()
{
    // Unlike the other getters, this one reads every value but 0 as letters.
    return m_coordSignFormat.Get() != 0 ? SIGN_LETTERS : SIGN_NUMBERS;
}

UnitsConv::MeasuringSystem OptUnits::GetMeasuringSystem()
{
    const int value = m_measuringSystem.Get();
    return value >= UnitsConv::FEET_AND_MILES && value <= UnitsConv::FEET_AND_NAUTICAL_MILES
               ? UnitsConv::MeasuringSystem(value)
               : UnitsConv::METRIC;
}

UnitsConv::TemperatureUnits OptUnits::GetTemperatureUnits()
{
    return m_temperatureUnits.Get() == UnitsConv::FAHRENHEIT ? UnitsConv::FAHRENHEIT
                                                             : UnitsConv::CELSIUS;
}
