#include "commonui/CommonUiResources.h"

#include "baseui/ResourceTable.h"

void RegisterCommonUiResources()
{
    // No entries yet: each part of this library that needs a text by id adds its rows here.
    ResourceTable::RegisterStrings({});
}
