#pragma once

#include "core/TnvOption.h"
#include "core/TnvOptionsBase.h"

// The thresholds of the Restructure command, in minutes, and whether the breaks a file already
// has are kept; key "Settings\RebuildTree", where the values of an older version's key
// "RebuildTree" move on first use.
class RebuildTreeSettings : public TnvOptionsBase
{
public:
    RebuildTreeSettings();

    TnvOptionInt folderThreshold;
    TnvOptionInt segThreshold;
    TnvOptionBool keepBreaks;
};
