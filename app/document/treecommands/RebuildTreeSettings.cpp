#include "app/document/treecommands/RebuildTreeSettings.h"

#include "app/document/tree/SettingsKey.h"

RebuildTreeSettings::RebuildTreeSettings()
    : TnvOptionsBase(L"Settings\\RebuildTree"),
      folderThreshold(60),
      segThreshold(5),
      keepBreaks(false)
{
    folderThreshold.Init(GetTnvOptionSectI(), L"FolderThreshold");
    segThreshold.Init(GetTnvOptionSectI(), L"SegThreshold");
    keepBreaks.Init(GetTnvOptionSectI(), L"KeepBreaks");
    // Options read their value at the first Get, so what moves now is what they will see.
    MoveOldSettings(L"RebuildTree", {L"FolderThreshold", L"SegThreshold", L"KeepBreaks"}, {});
}
