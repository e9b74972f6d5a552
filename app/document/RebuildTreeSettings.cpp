/*
 * Gives three options their defaults (60, 5 and off), then ties each to its name in the section of
 * the base class.
 */
#include "app/document/RebuildTreeSettings.h"

RebuildTreeSettings::RebuildTreeSettings()
    : TnvOptionsBase(L"RebuildTree"), folderThreshold(60), segThreshold(5), keepBreaks(false)
{
    folderThreshold.Init(GetTnvOptionSectI(), L"FolderThreshold");
    segThreshold.Init(GetTnvOptionSectI(), L"SegThreshold");
    keepBreaks.Init(GetTnvOptionSectI(), L"KeepBreaks");
}
