/*
 * Enters the library's own message texts into ResourceTable under their ids.
 */
#include "baseui/BaseUiResources.h"

#include "baseui/ResourceTable.h"

void RegisterBaseUiResources()
{
    ResourceTable::RegisterStrings({
        {IDS_BASEUI_UNEXPECTED_ERROR, L"An unexpected error occurred."},
    });
}
