#include "app/filters/FilterTimeSetSettings.h"

FilterTimeSetSettings::FilterTimeSetSettings() : TnvOptionsBase(L"FilterTimeSet"), speed(0)
{
    speed.Init(GetTnvOptionSectI(), L"Speed");
}
