/*
 * Fills two popups from live data just before they show. Each Attach function connects to
 * aboutToShow once; every showing then builds a fresh entry list and passes it to
 * RefillAfterPlaceholder, which swaps it in and drops ids past the range. Names, order and check
 * marks thus follow the present state.
 */
#include "app/mapview/trackview/MapViewMenus.h"

#include <vector>

#include <QMenu>
#include <QPointer>

#include "app/document/bus/ViewSettings.h"
#include "app/mapview/tiles/MapLayersImpl.h"
#include "app/mapview/trackview/DynamicMenuEntries.h"
#include "app/mapview/trackview/MapLayerCommandTable.h"
#include "app/mapview/trackview/MapViewState.h"

namespace {

std::vector<DynamicMenuEntry> PaletteEntries()
{
    const PaletteList& palettes = MapViewState::Instance().GetPalettes();
    const int colorBy = AppSettings::Instance().View().ColorBy().Get();
    std::vector<DynamicMenuEntry> entries;
    for (int i = 0; i < palettes.GetCount(); ++i) {
        // A missing palette leaves a gap in the ids, so an id minus FIRST_PALETTE_COMMAND remains
        // the palette's index.
        if (const auto palette = palettes.GetPalette(i))
            entries.push_back({FIRST_PALETTE_COMMAND + i, palette->GetName(), i == colorBy});
    }
    return entries;
}

std::vector<DynamicMenuEntry> MapLayerEntries()
{
    MapLayersI& layers = GetMapLayers();
    const int current = MapViewState::Instance().GetCurrentMapLayer().GetLayerId();
    std::vector<DynamicMenuEntry> entries;
    const std::vector<int> ids = layers.GetIds();
    for (size_t p = 0; p < ids.size(); ++p) {
        const auto params = layers.GetParams(ids[p]);
        if (!params)
            continue;
        // Counted by position, skipped layers included: with three layers and the second unusable,
        // the commands are 33050 and 33052.
        const int command = MapLayerCommandTable::FIRST_COMMAND + static_cast<int>(p);
        MapLayerCommandTable::Set(command, ids[p]);
        entries.push_back({command, params->GetName(), ids[p] == current});
    }
    return entries;
}

}  // namespace

void AttachPalettesMenu(QMenu& menu, QAction& placeholder)
{
    // The placeholder may be deleted before the menu; the guard then turns null and the refill is
    // skipped.
    QPointer<QAction> guard(&placeholder);
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&menu, guard] {
        if (guard)
            RefillAfterPlaceholder(menu, *guard, FIRST_PALETTE_COMMAND, LAST_PALETTE_COMMAND,
                                   PaletteEntries());
    });
}

void AttachMapLayersMenu(QMenu& menu, QAction& placeholder)
{
    QPointer<QAction> guard(&placeholder);
    // The menu as context object ends the connection with the menu, so the captured reference
    // can't outlive it.
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&menu, guard] {
        if (guard)
            RefillAfterPlaceholder(menu, *guard, MapLayerCommandTable::FIRST_COMMAND,
                                   LAST_MAP_LAYER_COMMAND, MapLayerEntries());
    });
}
