/*
 * Holds the list of keys that the panes handle on their own, as data for display. The rows are
 * grouped by pane, and the action texts are what the user reads. Nothing here binds a key: a
 * changed row changes only the text, so it has to be kept in step with the pane's own key
 * handling.
 */
#include "app/shell/frame/PaneKeys.h"

#include "app/shell/shared/ShellIds.h"

// The table is built at the first call and then shared, so the reference stays valid until the
// program ends.
const std::vector<PaneKey>& GetPaneKeys()
{
    using namespace ShellId;
    // The same key may stand under several panes with different effects: Del removes a point in
    // two of them but closes files or deletes points in the tracks pane. Look rows up by pane and
    // key together. Some rows name opposite keys, such as Ctrl+PgDown and Ctrl+PgUp, under one
    // action.
    static const std::vector<PaneKey> keys = {
        {TRACK_VIEW_TITLE, {L"PgDown", L"+", L"="}, L"Zoom in"},
        {TRACK_VIEW_TITLE, {L"PgUp", L"-"}, L"Zoom out"},
        {TRACK_VIEW_TITLE, {L"Ctrl+PgDown", L"Ctrl+PgUp"}, L"Zoom in or out by a factor of two"},
        {TRACK_VIEW_TITLE, {L"Shift+PgDown", L"Shift+PgUp"}, L"Zoom in or out by a small step"},
        {TRACK_VIEW_TITLE,
         {L"Left", L"Right", L"Up", L"Down"},
         L"Move the map by a tenth of the window"},
        {TRACK_VIEW_TITLE,
         {L"Shift+Left", L"Shift+Right", L"Shift+Up", L"Shift+Down"},
         L"Move the map by a few pixels"},
        {TRACK_VIEW_TITLE, {L"Ctrl+Right", L"N"}, L"Go to the next point"},
        {TRACK_VIEW_TITLE, {L"Ctrl+Left", L"P"}, L"Go to the previous point"},
        {TRACK_VIEW_TITLE, {L"Del"}, L"Remove the current point (it can be restored)"},
        {TRACK_VIEW_TITLE, {L"Shift+Del"}, L"Delete the current point"},
        {TRACKS_TITLE, {L"Enter"}, L"Fit the map to the focused track"},
        {TRACKS_TITLE, {L"Space"}, L"Show or hide the selected tracks on the map"},
        {TRACKS_TITLE, {L"Ctrl+A"}, L"Select all tracks"},
        {TRACKS_TITLE,
         {L"Del"},
         L"On file rows: close the files, asking to save changed ones first (nothing is "
         L"deleted on disk). On folder and segment rows: delete their points from the file, "
         L"after asking"},
        {POINTS_TITLE,
         {L"Ctrl+Down"},
         L"Go to the next filtered point after a valid one, or the next valid point after a "
         L"filtered one (while filtered points are shown)"},
        {POINTS_TITLE,
         {L"Ctrl+Up"},
         L"Go to the previous filtered point before a valid one, or the previous valid point "
         L"before a filtered one (while filtered points are shown)"},
        {POINTS_TITLE, {L"Home", L"Ctrl+Home"}, L"Go to the first point of the list"},
        {POINTS_TITLE, {L"End", L"Ctrl+End"}, L"Go to the last point of the list"},
        {POINTS_TITLE, {L"Enter"}, L"Zoom the map to the current point and centre it"},
        {POINTS_TITLE, {L"Del"}, L"Remove the current point (it can be restored)"},
        {POINTS_TITLE, {L"Shift+Del"}, L"Delete the current point"},
    };
    return keys;
}
