#pragma once

#include "core/TnvOption.h"
#include "core/TnvOptionsBase.h"

// The speed last used to generate timestamps, km/h (0: none yet); key "Settings\FilterTimeSet",
// where the value of an older version's key "FilterTimeSet" moves on first use.
class FilterTimeSetSettings : public TnvOptionsBase
{
public:
    FilterTimeSetSettings();

    TnvOptionDouble speed;
};
