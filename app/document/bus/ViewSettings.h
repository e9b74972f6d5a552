#pragma once

#include "core/TnvOption.h"
#include "core/TnvOptionsBase.h"

// The map view's options in "Settings\View". A Set stores the value and fires the section's
// change signal, which the options notificator turns into GEvent::VIEW_SETTINGS. The map
// view's own state that lives in the same section (the palette list and the chosen map layer)
// is kept in the map view library, which fires this section's signal on a layer change.
// GUI thread only.
class ViewSettings : public TnvOptionsBase
{
public:
    static constexpr const wchar_t* SECTION = L"Settings\\View";

    ViewSettings();

    TnvOptionTI<double>& CenterX() { return m_centerX; }
    TnvOptionTI<double>& CenterY() { return m_centerY; }
    TnvOptionTI<double>& Mpp() { return m_mpp; }
    TnvOptionTI<bool>& ShowDeleted() { return m_showDeleted; }
    TnvOptionTI<bool>& ShowMapCenter() { return m_showMapCenter; }
    TnvOptionTI<bool>& ShowScale() { return m_showScale; }
    TnvOptionTI<bool>& ShowFps() { return m_showFps; }
    TnvOptionTI<bool>& ShowArrows() { return m_showArrows; }
    TnvOptionTI<bool>& ShowMap() { return m_showMap; }
    // The position of the palette that colours the tracks.
    TnvOptionTI<int>& ColorBy() { return m_colorBy; }

private:
    TnvOptionDouble m_centerX{0.0};
    TnvOptionDouble m_centerY{0.0};
    TnvOptionDouble m_mpp{20000.0};
    TnvOptionBool m_showDeleted{true};
    TnvOptionBool m_showMapCenter{false};
    TnvOptionBool m_showScale{true};
    TnvOptionBool m_showFps{false};
    TnvOptionBool m_showArrows{true};
    TnvOptionBool m_showMap{true};
    TnvOptionInt m_colorBy{0};
};

// The program's settings groups: "General" (no options of its own) and the view group.
// Created on first use, destroyed at process exit.
class AppSettings
{
public:
    static AppSettings& Instance();

    TnvOptionsBase& General() { return m_general; }
    ViewSettings& View() { return m_view; }

private:
    AppSettings();
    template <class T>
    friend class Singleton;

    TnvOptionsBase m_general;
    ViewSettings m_view;
};
