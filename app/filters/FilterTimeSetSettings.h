#pragma once

#include "core/TnvOption.h"
#include "core/TnvOptionsBase.h"

// The speed last used to generate timestamps, km/h (0: none yet); section "FilterTimeSet" of
// the settings.
class FilterTimeSetSettings : public TnvOptionsBase
{
public:
    FilterTimeSetSettings();

    TnvOptionDouble speed;
};
