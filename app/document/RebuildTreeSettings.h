#pragma once

#include "core/TnvOption.h"
#include "core/TnvOptionsBase.h"

// The thresholds of the Restructure command, in minutes, and whether the breaks a file already
// has are kept; section "RebuildTree" of the settings.
class RebuildTreeSettings : public TnvOptionsBase
{
public:
    RebuildTreeSettings();

    TnvOptionInt folderThreshold;
    TnvOptionInt segThreshold;
    TnvOptionBool keepBreaks;
};
