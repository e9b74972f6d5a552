#include "app/filters/FilterTimeSetSettings.h"

#include "app/document/tree/SettingsKey.h"

FilterTimeSetSettings::FilterTimeSetSettings()
    : TnvOptionsBase(L"Settings\\FilterTimeSet"), speed(0)
{
    speed.Init(GetTnvOptionSectI(), L"Speed");
    // Options read their value at the first Get, so what moves now is what they will see.
    MoveOldSettings(L"FilterTimeSet", {}, {L"Speed"});
}
