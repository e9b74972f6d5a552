#pragma once

#include <boost/shared_ptr.hpp>

#include "app/mapview/palettes/PaletteI.h"
#include "app/mapview/palettes/PaletteList.h"
#include "app/mapview/trackview/CurrentMapLayer.h"

// The map view's part of the view settings: the palette list that "ColorBy" points into, and
// the chosen map layer, whose changes fire the view settings' change signal (and so the event
// bus's VIEW_SETTINGS event). Process-wide, created on first use; GUI thread only.
class MapViewState
{
public:
    static MapViewState& Instance();

    const PaletteList& GetPalettes() const { return m_palettes; }
    // The palette at the position "ColorBy" names; null outside the list.
    boost::shared_ptr<PaletteI> GetCurrentPalette() const;
    CurrentMapLayer& GetCurrentMapLayer() { return m_currentLayer; }

private:
    MapViewState();
    template <class T>
    friend class Singleton;

    PaletteList m_palettes;
    CurrentMapLayer m_currentLayer;
};

// Selects the layer a map layer command (MapLayerCommandTable::FIRST_COMMAND + position) stands for
// and shows the map.
void OnMapLayerCommand(int commandId);
