/*
 * Registers the track list's texts and its context menu. The texts fall into two runs of ids, from
 * 61750 and from 61500, with some equal labels such as "Name" and "Start", so a label does not
 * tell which id is meant. RegisterProgramResources calls this along with the other modules.
 */
#include "app/shell/TrackListResources.h"

#include "app/shell/ReportColSettings.h"
#include "app/shell/TrkList.h"
#include "baseui/ResourceTable.h"

void RegisterTrackListResources()
{
    ResourceTable::RegisterStrings({
        {61750, L"Name"},
        {61751, L"Start"},
        {61752, L"Finish"},
        {61753, L"Color"},
        {61754, L"Duration"},
        {61755, L"Distance"},
        {61756, L"Points"},
        {61500, L"File"},
        {61501, L"Name"},
        {61502, L"Path"},
        {61503, L"Size"},
        {61504, L"Modified"},
        {61505, L"Parameters"},
        {61506, L"Points (regular / filtered)"},
        {61507, L"Start"},
        {61508, L"Finish"},
        {61509, L"Distance"},
        {ReportColSettings::COLUMNS_TEXT, L"&Columns"},
        {ReportColSettings::FIELD_CHOOSER_TEXT, L"&Field chooser"},
        {ReportColSettings::RESTORE_TEXT, L"&Restore default layout"},
    });
    using M = MenuItem;
    // The commands come from TrkList's own constants, so the menu follows if their numbers change.
    // Delete and Remove are separate commands, with D and V as their letters.
    ResourceTable::RegisterMenu(
        TrkList::CONTEXT_MENU,
        {M::Command(TrkList::CMD_LOCATE, L"&Locate"), M::Command(TrkList::CMD_SAVE_AS, L"&Save as..."),
         M::Separator(), M::Command(TrkList::CMD_RENAME, L"Rena&me"),
         M::Command(TrkList::CMD_DELETE, L"&Delete"), M::Command(TrkList::CMD_REMOVE, L"Remo&ve..."),
         M::Separator(), M::Command(TrkList::CMD_MERGE, L"Mer&ge"),
         M::Command(TrkList::CMD_REVERSE, L"&Reverse"),
         M::Popup(L"Res&tructuring", {M::Command(TrkList::CMD_JOIN, L"&Join")})});
}
