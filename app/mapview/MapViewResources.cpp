/*
 * Registers the map view's default English text under its fixed id.
 */
#include "app/mapview/MapViewResources.h"

#include "baseui/ResourceTable.h"

void RegisterMapViewResources()
{
    ResourceTable::RegisterStrings({
        {MapViewStringId::SEGMENTS, L"Segments"},
    });
}
