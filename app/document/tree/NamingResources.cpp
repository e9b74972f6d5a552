/*
 * Maps the ids in NamingStringId to their English texts and registers them with ResourceTable in
 * one call.
 */
#include "app/document/tree/NamingResources.h"

#include "baseui/ResourceTable.h"

void RegisterNamingResources()
{
    using namespace NamingStringId;
    ResourceTable::RegisterStrings({
        {EMPTY_NODE, L"- Empty -"},
        {SEGMENT_NAME, L"Segment"},
        {NUMBER_SIGN, L"#"},
        {EMPTY_FILE, L"Empty"},
        {DAY, L"day"},
        {DAYS, L"days"},
    });
}
