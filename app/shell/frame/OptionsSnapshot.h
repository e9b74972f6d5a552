#pragma once

#include "commonui/TimeZoneSettings.h"

// The values of the options dialog: what it applies at each change, and what Cancel puts back.
struct OptionsSnapshot
{
    int measuringSystem = 0;
    int coordSignFormat = 0;
    int coordFormat = 0;
    TimeZoneSettings timeZone;

    // The user's units and time zone as they are now.
    static OptionsSnapshot Current();
    // Stores the values that differ from the stored ones, each through its option (so each
    // change is heard once); a time-zone change is announced through the units' section.
    static void Apply(const OptionsSnapshot& snapshot);
};
