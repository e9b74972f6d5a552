/*
 * Fills the program's string table with the texts behind the TreeCommandStringId constants, which
 * callers then load by id, as the join of selected segments does for its refusal.
 */
#include "app/document/treecommands/TreeCommandResources.h"

#include "baseui/ResourceTable.h"

void RegisterTreeCommandResources()
{
    using namespace TreeCommandStringId;
    // A reworded text must keep its %1 and %2, which hold the places of the gap's numbers.
    ResourceTable::RegisterStrings({
        {NEW_SEGMENT_GAP, L"Create new segment if a gap > %1 min."},
        {NEW_FOLDER_GAP, L"Create new folder if a gap > %1 h %2 min."},
        {FILES_ONLY,
         L"This command is applicable for files only.\nDo you want to restructure "
         L"track files that contain all the selected items?"},
        {SPLIT_ERROR, L"Error while splitting tracks."},
        {NOT_CONSECUTIVE, L"Only consecutive track segments can be joined."},
        {MERGE, L"Merge"},
        {REVERSE, L"Reverse"},
        {RESTRUCTURE, L"Restructure"},
    });
}
