/*
 * Enters one text, "Recent files", into the resource table under its id.
 */
#include "baseui/MruResources.h"

#include "baseui/ResourceTable.h"

void RegisterMruResources()
{
    ResourceTable::RegisterStrings({
        {IDS_MRU_EMPTY, L"Recent files"},
    });
}
