/*
 * Puts the English texts of the track list, its properties grid and its context menu into the
 * shared ResourceTable, each under the id its owner declares. The widgets look them up by id, so
 * this has to run before the first lookup.
 */
#include "app/shell/tracklist/TrackListResources.h"

#include "app/shell/shared/ReportColSettings.h"
#include "app/shell/tracklist/TrkList.h"
#include "app/shell/tracklist/TrkListMenu.h"
#include "app/shell/tracklist/TrkPropCtrl.h"
#include "baseui/ResourceTable.h"

void RegisterTrackListResources()
{
    // Name, Start, Finish, Distance and a points text occur twice under separate ids, so a column
    // title can change without its property label. An ampersand marks the access key of a menu
    // text.
    ResourceTable::RegisterStrings({
        {TrkList::TITLE_NAME, L"Name"},
        {TrkList::TITLE_START, L"Start"},
        {TrkList::TITLE_FINISH, L"Finish"},
        {TrkList::TITLE_COLOR, L"Color"},
        {TrkList::TITLE_DURATION, L"Duration"},
        {TrkList::TITLE_DISTANCE, L"Distance"},
        {TrkList::TITLE_POINTS, L"Points"},
        {TrkPropCtrl::FILE_NODE, L"File"},
        {TrkPropCtrl::NAME, L"Name"},
        {TrkPropCtrl::PATH, L"Path"},
        {TrkPropCtrl::SIZE, L"Size"},
        {TrkPropCtrl::MODIFIED, L"Modified"},
        {TrkPropCtrl::PARAMETERS_NODE, L"Parameters"},
        {TrkPropCtrl::POINTS, L"Points (regular / filtered)"},
        {TrkPropCtrl::START, L"Start"},
        {TrkPropCtrl::FINISH, L"Finish"},
        {TrkPropCtrl::DISTANCE, L"Distance"},
        {ReportColSettings::COLUMNS_TEXT, L"&Columns"},
        {ReportColSettings::FIELD_CHOOSER_TEXT, L"&Field chooser"},
        {ReportColSettings::RESTORE_TEXT, L"&Restore default layout"},
        {TrkListMenu::CLOSE_TEXT, L"&Close"},
    });
    using M = MenuItem;
    // The access keys L, S, M, D, V, G, R and T differ within the menu, which is why some sit
    // inside the word; a new entry needs a free letter.
    ResourceTable::RegisterMenu(
        TrkListMenu::CONTEXT_MENU,
        {M::Command(TrkListMenu::CMD_LOCATE, L"&Locate"),
         M::Command(TrkListMenu::CMD_SAVE_AS, L"&Save as..."), M::Separator(),
         M::Command(TrkListMenu::CMD_RENAME, L"Rena&me"),
         M::Command(TrkListMenu::CMD_DELETE, L"&Delete"),
         M::Command(TrkListMenu::CMD_REMOVE, L"Remo&ve..."), M::Separator(),
         M::Command(TrkListMenu::CMD_MERGE, L"Mer&ge"),
         M::Command(TrkListMenu::CMD_REVERSE, L"&Reverse"),
         M::Popup(L"Res&tructuring", {M::Command(TrkListMenu::CMD_JOIN, L"&Join")})});
}
