#pragma once

#include "core/TnvOption.h"
#include "core/TnvOptionsBase.h"

// Whether the quick-launch panel greets the user at start: "Show" in "Settings\QuickLaunch".
class QuickLaunchOptions : public TnvOptionsBase
{
public:
    QuickLaunchOptions() : TnvOptionsBase(L"Settings\\QuickLaunch"), show(true)
    {
        show.Init(GetTnvOptionSectI(), L"Show");
    }

    TnvOptionBool show;
};
