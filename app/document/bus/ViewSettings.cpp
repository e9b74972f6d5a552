/*
 * Ties each view option to its key in the view section when the settings are built. Init receives
 * only the section and the key; the defaults are set by the member initialisers in the class.
 */
#include "app/document/bus/ViewSettings.h"

#include "core/Singleton.h"

ViewSettings::ViewSettings() : TnvOptionsBase(SECTION)
{
    // The base was built with SECTION before this body runs, so its section can be used here for
    // all options.
    TnvOptionSectI* section = GetTnvOptionSectI();
    m_centerX.Init(section, L"X");
    m_centerY.Init(section, L"Y");
    m_mpp.Init(section, L"Mpp");
    m_showDeleted.Init(section, L"ShowDeleted");
    m_showMapCenter.Init(section, L"ShowMapCenter");
    m_showScale.Init(section, L"ShowScale");
    m_showFps.Init(section, L"ShowFps");
    m_showArrows.Init(section, L"ShowArrows");
    m_showMap.Init(section, L"ShowMap");
    m_colorBy.Init(section, L"ColorBy");
}

AppSettings::AppSettings() : m_general(L"General") {}

AppSettings& AppSettings::Instance()
{
    return Singleton<AppSettings>::Instance();
}
