/*
 * Registers the map view's fixed texts under their ids, then the point menu as a tree of commands
 * and one nested popup.
 */
#include "app/mapview/trackview/MapViewResources.h"

#include "app/mapview/mouse/PointMenu.h"
#include "app/mapview/view/MapViewStringIds.h"
#include "baseui/MenuResource.h"
#include "baseui/ResourceTable.h"

void RegisterMapViewResources()
{
    ResourceTable::RegisterStrings({
        {MapViewStringId::SEGMENTS, L"Segments"},
        {MapViewStringId::METRES_PER_PIXEL, L"mpp"},
        {MapViewStringId::FEET_PER_PIXEL, L"ft/px"},
        {MapViewStringId::NO_TIME, L"No time"},
        {MapViewStringId::FPS, L" fps"},
        {MapViewStringId::TILES_UNAVAILABLE, L"Map tiles unavailable: no connection"},
    });
    using M = MenuItem;
    // The ampersand marks the letter after it as the keyboard mnemonic, which needs to be distinct
    // only within its own popup level.
    ResourceTable::RegisterMenu(
        PointMenu::MENU,
        {M::Command(PointMenu::REMOVE, L"Re&move"), M::Command(PointMenu::RESTORE, L"&Restore"),
         M::Popup(L"Res&tructuring", {M::Command(PointMenu::ADD_BREAK, L"&Add break"),
                                      M::Command(PointMenu::REMOVE_BREAK, L"&Remove break")})});
}
