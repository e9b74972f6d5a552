/*
 * Copies the unit options and the time zone settings between their two singletons and a plain
 * struct.
 */
#include "app/shell/frame/OptionsSnapshot.h"

#include "commonui/OptUnits.h"
#include "commonui/TimeZones.h"

namespace {

// Skipping equal values matters because the dialog applies all its values at every change.
void SetIfChanged(TnvOptionTI<int>& option, int value)
{
    if (option.Get() != value)
        option.Set(value);
}

}  // namespace

OptionsSnapshot OptionsSnapshot::Current()
{
    OptUnits& units = OptUnits::GetInstance();
    OptionsSnapshot snapshot;
    snapshot.measuringSystem = units.GetMeasuringSystemI()->Get();
    snapshot.coordSignFormat = units.GetCoordSignFormatI()->Get();
    snapshot.coordFormat = units.GetCoordFormatI()->Get();
    snapshot.timeZone = TimeZones::GetInstance().GetTZSettings();
    return snapshot;
}

void OptionsSnapshot::Apply(const OptionsSnapshot& snapshot)
{
    OptUnits& units = OptUnits::GetInstance();
    SetIfChanged(*units.GetMeasuringSystemI(), snapshot.measuringSystem);
    SetIfChanged(*units.GetCoordSignFormatI(), snapshot.coordSignFormat);
    SetIfChanged(*units.GetCoordFormatI(), snapshot.coordFormat);
    // The time zone is not one of the unit options, so listeners are told through the section when
    // SetTZSettings returns true.
    if (TimeZones::GetInstance().SetTZSettings(snapshot.timeZone))
        units.GetTnvOptionSectI()->NotifyChanged();
}
