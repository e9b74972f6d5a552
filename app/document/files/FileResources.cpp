/*
 * Fills the string table with the English texts of the track file commands, keyed by the ids of
 * FileStringId. The file formats add their dialog labels from their own registry rows, and three
 * further registration functions are called last, so one call at start-up covers them all. Code
 * elsewhere then loads a text by its id through Translator.
 */
#include "app/document/files/FileResources.h"

#include "app/document/export/ExportResources.h"
#include "app/document/tree/NamingResources.h"
#include "app/document/treecommands/TreeCommandResources.h"
#include "baseui/ResourceTable.h"
#include "trackio/TrackFormatRegistry.h"

void RegisterFileResources()
{
    using namespace FileStringId;
    // A %1 is filled in when the text is shown: OPEN_BEFORE_CUT with 120 gives "Open the 120
    // points before the cut?". A changed text must keep its %1, or the name or count is lost.
    // Counted things have a second text for exactly one, which has no %1 for the number;
    // SaveChecks picks between the two. The & marks the letter that works as the keyboard shortcut
    // of a button or menu entry.
    ResourceTable::RegisterStrings({
        {WARNING, L"Warning"},
        {ERROR, L"Error"},
        {SKIP, L"&Skip"},
        {SKIP_ALL, L"Skip &all"},
        {RETRY, L"&Retry"},
        {CANCEL, L"Cancel"},
        {OK, L"OK"},
        {NO_VALID_POINTS, L"There are no valid points to save."},
        {FORBIDDEN_CHARACTERS, L"A filename cannot contain any of the following characters:"},
        {CHOOSE_OTHER_NAME, L"Please choose another name."},
        {FILE_EXISTS, L"The specified file already exists. Please choose another name."},
        {SAVE_SHORTCUT, L"Ctrl+S"},
        {SAVE, L"&Save"},
        {SAVE_FILE, L"&Save %1"},
        {SAVE_SELECTED, L"&Save selected items"},
        {SAVE_AS, L"Save &as..."},
        {SAVE_FILE_AS, L"Save %1 &as..."},
        {SAVE_SELECTED_AS, L"&Save selected items as..."},
        {NO_FILE, L"The file does not exist."},
        {FILE_BLOCKED, L"The file is blocked by another application or process."},
        {NOT_READ, L"The file cannot be read."},
        {BAD_FORMAT, L"The file format cannot be recognized."},
        {NO_TRACKS, L"The file contains no tracks."},
        {TOO_LARGE, L"The file is too large to be opened."},
        {UNKNOWN_ERROR, L"Unknown error."},
        {OPEN_ERROR, L"An error occurred while opening file"},
        {OPEN_BEFORE_CUT, L"Open the %1 points before the cut?"},
        {CUT_OFF, L"The file is cut off"},
        {OPEN_POINTS, L"&Open"},
        {NOT_SAVED, L"The file could not be saved."},
        {NOT_RENAMED, L"The file could not be renamed."},
        {SAVING, L"Saving %1..."},
        {SAVED_LEFT_OUT,
         L"Saved %1: %2 filtered points left out; Filter > Restore filtered points keeps them"},
        {SAVED_ONE_LEFT_OUT,
         L"Saved %1: 1 filtered point left out; Filter > Restore filtered points keeps it"},
        {NOT_KEPT, L"This file holds %1 that Brenvolt does not keep: save under a new name?"},
        {WAYPOINTS_NOT_KEPT, L"%1 waypoints"},
        {WAYPOINT_NOT_KEPT, L"1 waypoint"},
        {ROUTES_NOT_KEPT, L"%1 routes"},
        {ROUTE_NOT_KEPT, L"1 route"},
        {POINTS_NOT_KEPT, L"%1 track points without a position"},
        {POINT_NOT_KEPT, L"1 track point without a position"},
        {PARTS_NOT_KEPT, L"the names and other elements of %1 track points"},
        {PART_NOT_KEPT, L"the name and other elements of 1 track point"},
        {OPEN_AS_OTHER_FILE,
         L"\"%1\" is open in Brenvolt as another file: close that file first, or save under "
         L"another name."},
        {ALL_TRACK_FILES, L"All Track Files"},
        {ALL_FILES, L"All files"},
    });
    // The formats' names in the file dialogs come with their rows.
    for (const TrackFormatRow& row : TrackFormatRows()) {
        // A label id of 0 marks a format without a label to register; a new format's text needs an
        // id of its own, not one used above.
        if (row.dialog.labelId != 0)
            ResourceTable::RegisterString(row.dialog.labelId, row.dialog.label);
    }
    RegisterNamingResources();
    RegisterTreeCommandResources();
    RegisterExportResources();
}
