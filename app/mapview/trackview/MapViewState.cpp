/*
 * Ties the map view's palettes and chosen layer to the stored view settings, so that a change of
 * layer notifies the settings' listeners.
 */
#include "app/mapview/trackview/MapViewState.h"

#include "app/document/bus/ViewSettings.h"
#include "app/mapview/trackview/MapLayerCommandTable.h"
#include "core/Singleton.h"

MapViewState::MapViewState()
    : m_currentLayer(ViewSettings::SECTION,
                     [] { AppSettings::Instance().View().GetTnvOptionSectI()->NotifyChanged(); })
{}

MapViewState& MapViewState::Instance()
{
    return Singleton<MapViewState>::Instance();
}

boost::shared_ptr<PaletteI> MapViewState::GetCurrentPalette() const
{
    return m_palettes.GetPalette(AppSettings::Instance().View().ColorBy().Get());
}

void OnMapLayerCommand(int commandId)
{
    MapViewState::Instance().GetCurrentMapLayer().SetLayer(MapLayerCommandTable::Find(commandId));
    ViewSettings& view = AppSettings::Instance().View();
    // Written only when the map is hidden, so switching layers on a visible map leaves the setting
    // alone.
    if (!view.ShowMap().Get())
        view.ShowMap().Set(true);
}
