#pragma once

#include "commonui/CoordFormat.h"
#include "core/Singleton.h"
#include "core/TnvOption.h"
#include "core/TnvOptionsBase.h"
#include "core/UnitsConv.h"

// The user's units and coordinate format, shared by every view, kept in the settings section
// "General". The getters read the stored values at each call and map values the program does
// not know onto the first choice; the option objects are what the options dialog reads and
// sets, and a Set fires the section's change signal (Subscribe) after storing the value.
// GUI thread only.
class OptUnits : public TnvOptionsBase
{
public:
    static OptUnits& GetInstance();

    TnvOptionTI<int>* GetCoordFormatI() { return &m_coordFormat; }
    TnvOptionTI<int>* GetCoordSignFormatI() { return &m_coordSignFormat; }
    TnvOptionTI<int>* GetMeasuringSystemI() { return &m_measuringSystem; }
    TnvOptionTI<int>* GetTemperatureUnitsI() { return &m_temperatureUnits; }

    CoordFormat GetCoordFormat();
    CoordSignFormat GetCoordSignFormat();
    UnitsConv::MeasuringSystem GetMeasuringSystem();
    UnitsConv::TemperatureUnits GetTemperatureUnits();

private:
    // The measuring system defaults to the one of the user's locale, read here.
    OptUnits();
    friend class Singleton<OptUnits>;
    // Lets tests make fresh objects over a store of their own.
    friend struct OptUnitsTestAccess;

    TnvOptionInt m_coordFormat;
    TnvOptionInt m_coordSignFormat;
    TnvOptionInt m_measuringSystem;
    TnvOptionInt m_temperatureUnits;
};
