/*
 * Fills ResourceTable with the shell's texts, main menu, shortcuts, toolbars and icons, and runs
 * the other modules' registrations. The command id ties the tables together:
 * TracksFileUI::CMD_SAVE is an entry of the File menu, the target of Ctrl+S, a button of
 * TOOLS_BAR, the owner of save.svg and the key of a text. A new command is therefore entered by
 * hand in each table that should carry it. RegisterProgramResources is the entry point for the
 * whole program, and MainApp calls it before it makes the frame.
 */
#include "app/shell/startup/ShellResources.h"
#include "app/shell/shared/ShellIds.h"

#include "BrvVersion.h"

#include "app/document/files/FileResources.h"
#include "app/document/files/TracksFileUI.h"
#include "app/document/treecommands/TrackMenuUI.h"
#include "app/filters/FilterResources.h"
#include "app/filters/FilterUI.h"
#include "app/mapview/trackview/MapViewResources.h"
#include "app/shell/frame/ViewUI.h"
#include "app/shell/help/HelpUI.h"
#include "app/shell/points/PointListResources.h"
#include "app/shell/startup/SettingsDamageNotice.h"
#include "app/shell/tracklist/TrackListResources.h"
#include "baseui/BaseUiResources.h"
#include "baseui/MruResources.h"
#include "baseui/ResourceTable.h"

namespace {

MenuItems MainMenu()
{
    using M = MenuItem;
    // Each Popup takes its label and its list of children, so the braces mirror the nesting of the
    // menu. The place of an entry does not tell which module owns its command: Time under Track
    // holds two FilterUI commands, and View mixes ViewUI with ShellId. To move an entry is only a
    // matter of layout, as long as its id goes with it.
    return {
        M::Popup(L"&File", {M::Command(TracksFileUI::CMD_OPEN, L"&Open...\tCtrl+O"),
                            M::Command(TracksFileUI::CMD_SAVE, L"&Save\tCtrl+S"),
                            M::Command(TracksFileUI::CMD_SAVE_AS, L"Save &as..."),
                            M::Command(TracksFileUI::CMD_SAVE_ALL, L"Save a&ll"), M::Separator(),
                            M::Command(TracksFileUI::CMD_EXPORT, L"&Export..."), M::Separator(),
                            M::Command(TracksFileUI::FIRST_RECENT, L"Recent files"), M::Separator(),
                            M::Command(ShellId::CMD_EXIT, L"E&xit")}),
        M::Popup(L"F&ilter",
                 {M::Command(FilterUI::CMD_BY_VALUE, L"By &value..."),
                  M::Command(FilterUI::CMD_LOCAL, L"&Local inconsistencies"), M::Separator(),
                  M::Command(FilterUI::CMD_RESTORE_FILTERED, L"Re&store filtered points"),
                  M::Command(FilterUI::CMD_DELETE_FILTERED, L"&Delete filtered points")}),
        M::Popup(L"T&rack",
                 {M::Command(TrackMenuUI::CMD_RESTRUCTURE, L"&Restructure..."),
                  M::Command(TrackMenuUI::CMD_MERGE, L"&Merge"),
                  M::Command(TrackMenuUI::CMD_REVERSE, L"Re&verse"), M::Separator(),
                  M::Popup(L"&Time", {M::Command(FilterUI::CMD_SHIFT_TIMES, L"&Shift..."),
                                      M::Command(FilterUI::CMD_RESET_TIMES, L"&Reset...")})}),
        M::Popup(L"&View", {M::Command(ShellId::CMD_TOOLBAR, L"&Toolbar"),
                            M::Command(ShellId::CMD_STATUS_BAR, L"&Status bar"),
                            M::Separator(),
                            M::Command(ViewUI::CMD_MAP_CENTER, L"Ma&p center"),
                            M::Command(ViewUI::CMD_SCALE, L"Sca&le"),
                            M::Command(ViewUI::CMD_FILTERED_POINTS, L"&Filtered points"),
                            M::Command(ViewUI::CMD_ARROWS, L"&Arrows"),
                            M::Command(ViewUI::CMD_MAP, L"&Map"),
                            M::Popup(L"Map la&yer", {M::Command(ViewUI::CMD_MAP_LAYERS, L"")}),
                            M::Popup(L"&Color by", {M::Command(ViewUI::CMD_PALETTES, L"")}),
                            M::Separator(),
                            M::Command(ViewUI::CMD_QUICK_LAUNCH, L"&Quick Launch"),
                            M::Separator(),
                            M::Command(ShellId::CMD_TRACKS_PANE, L"&Tracks"),
                            M::Command(ShellId::CMD_POINTS_PANE, L"&Points"),
                            M::Command(ShellId::CMD_PROFILE_PANE, L"P&rofile"),
                            M::Command(ShellId::CMD_POINT_PROPERTIES_PANE, L"Point Pr&operties"),
                            M::Command(ShellId::CMD_HISTOGRAM_PANE, L"&Histogram"),
                            M::Command(ShellId::CMD_LEGEND_PANE, L"&Legend"),
                            M::Separator(),
                            M::Command(ShellId::CMD_DEFAULT_LAYOUT, L"Restore &default layout")}),
        M::Popup(L"&Tools", {M::Command(ShellId::CMD_DRAG_MAP, L"&Drag the map"),
                             M::Command(ShellId::CMD_EDIT_POINTS, L"&Edit points"), M::Separator(),
                             M::Command(ShellId::CMD_OPTIONS, L"&Options..."),
                             M::Command(ShellId::CMD_CUSTOMIZE, L"&Customize toolbars...")}),
        M::Popup(L"&Help",
                 {M::Command(HelpUI::CMD_HELP, L"User &guide"),
                  M::Command(HelpUI::CMD_SHORTCUTS, L"&Keyboard shortcuts"), M::Separator(),
                  M::Command(HelpUI::CMD_SUPPORT, L"&Technical support..."),
                  M::Command(HelpUI::CMD_UPDATES, L"Check for &updates"), M::Separator(),
                  M::Command(HelpUI::CMD_LICENSE, L"&License agreement"),
                  M::Command(HelpUI::CMD_ABOUT, L"&About Brenvolt")}),
    };
}

// Every toolbar button's icon: the desktop theme's where a freedesktop name fits, and always a
// file of our own, which a display without an icon theme shows.
void RegisterToolBarIcons()
{
    using namespace ShellId;
    // Builds one row from a bare file name, without folder or extension: for
    // TracksFileUI::CMD_OPEN the name "open" becomes "Res/Toolbar/open.svg", next to the theme
    // name "document-open".
    const auto own = [](unsigned command, const wchar_t* theme, const wchar_t* name) {
        // The prefix is made a std::wstring first, because two plain character pointers cannot be
        // joined with +.
        return CommandIcon{command, theme, std::wstring(L"Res/Toolbar/") + name + L".svg"};
    };
    // The 19 rows match the buttons of the two toolbars below, 8 in TOOLS_BAR and 11 in
    // VIEW_MODES_BAR, so a button added there needs a row here. Two commands may share one file,
    // as CMD_SELECT_1 and CMD_SELECT_2 do with select.svg.
    ResourceTable::RegisterCommandIcons({
        own(TracksFileUI::CMD_OPEN, L"document-open", L"open"),
        own(TracksFileUI::CMD_SAVE, L"document-save", L"save"),
        own(TracksFileUI::CMD_SAVE_ALL, L"", L"save-all"),
        own(CMD_DRAG_MAP, L"", L"drag-map"),
        own(CMD_EDIT_POINTS, L"", L"edit-points"),
        own(CMD_SELECT_1, L"", L"select"),
        own(CMD_SELECT_2, L"", L"select"),
        own(CMD_OPTIONS, L"preferences-system", L"options"),
        own(ViewUI::CMD_MAP_CENTER, L"", L"map-center"),
        own(ViewUI::CMD_SCALE, L"", L"scale"),
        own(ViewUI::CMD_MAP, L"", L"map"),
        own(ViewUI::CMD_FILTERED_POINTS, L"", L"filtered-points"),
        own(ViewUI::CMD_ARROWS, L"", L"arrows"),
        own(CMD_TRACKS_PANE, L"", L"pane-tracks"),
        own(CMD_POINTS_PANE, L"", L"pane-points"),
        own(CMD_POINT_PROPERTIES_PANE, L"", L"pane-point-properties"),
        own(CMD_PROFILE_PANE, L"", L"pane-profile"),
        own(CMD_HISTOGRAM_PANE, L"", L"pane-histogram"),
        own(CMD_LEGEND_PANE, L"", L"pane-legend"),
    });
}

}  // namespace

// Registers the shell's own tables. The texts are keyed by plain numbers, with titles, messages
// and commands in one list, so an id must not be used for two texts. SettingsDamageNotice puts its
// strings in the same ResourceTable, and its ids have to stay clear of these as well.
void RegisterShellResources()
{
    using namespace ShellId;
    // BRV_VERSION must expand to a string literal, because it is joined to the wide literal before
    // it at compile time; the L prefix makes the whole text wide. Most command texts have two
    // parts around a line feed, a sentence first and a short name after it, as in "Show the scale
    // bar" and "Scale". CMD_RESTRUCTURE and CMD_MERGE have only the first part. In messages such
    // as UPDATE_RESTART a line feed is just a line break.
    ResourceTable::RegisterStrings({
        {TITLE_WITH_VERSION, L"Brenvolt v" BRV_VERSION},
        {VERSION_TEXT, L"" BRV_VERSION},
        {TITLE, L"Brenvolt"},
        {MENU_BAR_TITLE, L"Menu Bar"},
        {TOOLS_TITLE, L"Tools"},
        {VIEW_MODES_TITLE, L"View modes"},
        {PANES_TITLE, L"Panes"},
        {OPENING, L"Opening "},
        {CUSTOMIZE_TITLE, L"Customize"},
        {QUICK_LAUNCH_TITLE, L"Quick Launch"},
        {QUICK_LAUNCH_SHOW, L"Show this dialog on startup"},
        {QL_GETTING_STARTED, L"Getting started"},
        {QL_BASICS, L"Basics"},
        {QL_TOUR, L"Take a tour"},
        {QL_TRACKS, L"Tracks"},
        {QL_OPEN, L"Open..."},
        {ViewUI::CMD_MAP_CENTER, L"Show a cross at the map's centre\nMap center"},
        {ViewUI::CMD_SCALE, L"Show the scale bar\nScale"},
        {ViewUI::CMD_FILTERED_POINTS, L"Show filtered points\nToggle filtered track points"},
        {ViewUI::CMD_ARROWS, L"Show direction arrows on selected tracks\nToggle arrows"},
        {ViewUI::CMD_MAP, L"Show the map under the tracks\nToggle map"},
        {ViewUI::CMD_QUICK_LAUNCH, L"Show the quick-launch panel\nQuick Launch"},
        {TRACKS_TITLE, L"Tracks"},
        {PROFILE_TITLE, L"Profile"},
        {POINTS_TITLE, L"Points"},
        {TRACK_VIEW_TITLE, L"Track View"},
        {POINT_PROPERTIES_TITLE, L"Point Properties"},
        {HISTOGRAM_TITLE, L"Histogram"},
        {LEGEND_TITLE, L"Legend"},
        {DEGREES, L"degrees"},
        {UNABLE_TO_OPEN_HELP, L"Unable to open Help."},
        {HELP_KEY_ACTION,
         L"Help > Keyboard shortcuts: this page (Help > User guide instead, where a product "
         L"site is set)"},
        {LEGEND_OWN_COLORS, L"Each segment is drawn in its own colour."},
        {UPDATE_DOWNLOADING, L"Downloading update files..."},
        {UPDATE_DOWNLOAD_FAILED, L"An error occurred while downloading update files:"},
        {UPDATE_NONE, L"There are no new updates."},
        {UPDATE_RESTART,
         L"The update was successfully downloaded and verified.\nIt will be "
         L"installed after the application is restarted.\nRestart Brenvolt now?"},
        {UPDATE_SAVE_FAILED,
         L"An error occurred while saving update files to the file system, "
         L"it may be concerned with forbidden access to folder, etc."},
        {UPDATE_NOT_STORED,
         L"An error occurred while saving update files to the disk. You need "
         L"to have administrator rights to update the application."},
        {UPDATE_CHECK_FAILED,
         L"An error occurred while checking for updates. \nPlease ensure an "
         L"Internet connection is available and/or try again later."},
        {HelpUI::CMD_HELP, L"Open the user guide on the product site\nUser guide"},
        {HelpUI::CMD_SHORTCUTS, L"List the keyboard shortcuts\nKeyboard shortcuts"},
        {HelpUI::CMD_LICENSE, L"Show the license agreement\nLicense agreement"},
        {HelpUI::CMD_SUPPORT, L"Ask the product site for help\nTechnical support"},
        {HelpUI::CMD_UPDATES, L"Look for a newer version\nCheck for updates"},
        {HelpUI::CMD_ABOUT, L"Show the program's version and license\nAbout"},
        {TracksFileUI::CMD_OPEN, L"Open an existing track\nOpen an existing track"},
        {TracksFileUI::CMD_SAVE_AS,
         L"Save the current track as GPX file\nSave the current track as GPX file"},
        {TracksFileUI::CMD_SAVE,
         L"Save the current track as GPX file\nSave the current track as GPX file"},
        {TracksFileUI::CMD_SAVE_ALL, L"Save all modified files\nSave all modified files"},
        {TracksFileUI::CMD_EXPORT,
         L"Export track to another format\nExport track to another format"},
        {TrackMenuUI::CMD_RESTRUCTURE, L"Rebuild structure of the selected tracks"},
        {TrackMenuUI::CMD_MERGE, L"Merge all selected tracks into one"},
        {TrackMenuUI::CMD_BREAK, L"Split the segment after the current point\nBreak segment"},
        {TrackMenuUI::CMD_JOIN,
         L"Join the segment of the current point with its neighbour\nJoin segments"},
        {CMD_DEFAULT_LAYOUT, L"Put the panes back where they were at start\nDefault layout"},
        {CMD_TRACKS_PANE, L"Show or hide the track list\nTracks"},
        {CMD_POINTS_PANE, L"Show or hide the point list\nPoints"},
        {CMD_PROFILE_PANE, L"Show or hide the profile\nProfile"},
        {CMD_POINT_PROPERTIES_PANE, L"Show or hide the point properties\nPoint Properties"},
        {CMD_HISTOGRAM_PANE, L"Show or hide the histogram\nHistogram"},
        {CMD_LEGEND_PANE, L"Show or hide the legend\nLegend"},
        {CMD_OPTIONS, L"Units, coordinates and time zone\nOptions"},
        {CMD_DRAG_MAP, L"Drag the map with the mouse\nDrag the map"},
        {CMD_EDIT_POINTS, L"Select and move track points with the mouse\nEdit points"},
        {CMD_CUSTOMIZE, L"Icon size and tooltips of the toolbars\nCustomize"},
        {CMD_EXIT, L"Quit the program\nExit"},
        {CMD_TOOLBAR, L"Show or hide the toolbars\nToolbar"},
        {CMD_STATUS_BAR, L"Show or hide the status bar\nStatus bar"},
    });
    // Stored under MAIN_MENU as a finished tree; MainMenu keeps no copy, so a later change to the
    // menu has to go through the table.
    ResourceTable::RegisterMenu(MAIN_MENU, MainMenu());
    // Ctrl+O and Ctrl+S are written a second time in the labels of MainMenu, and a changed key
    // must be changed in both places. CMD_BREAK and CMD_JOIN stand in neither the main menu nor
    // the two toolbars, so Ctrl+B and Ctrl+J are their only entries in these tables besides their
    // texts. F1 runs the same command as User guide in the Help menu, whose label shows no key.
    ResourceTable::RegisterAccelerators(ACCELERATORS, {{L"Ctrl+O", TracksFileUI::CMD_OPEN},
                                                       {L"Ctrl+S", TracksFileUI::CMD_SAVE},
                                                       {L"Ctrl+B", TrackMenuUI::CMD_BREAK},
                                                       {L"Ctrl+J", TrackMenuUI::CMD_JOIN},
                                                       {L"F1", HelpUI::CMD_HELP}});
    // The zeros are not commands: they part the file commands, the mouse tools and the options
    // from each other. CMD_SELECT_1 and CMD_SELECT_2 have no entry in the main menu, unlike the
    // other buttons of this bar.
    ResourceTable::RegisterToolBar(
        TOOLS_BAR, {TracksFileUI::CMD_OPEN, TracksFileUI::CMD_SAVE, TracksFileUI::CMD_SAVE_ALL, 0,
                    CMD_DRAG_MAP, CMD_EDIT_POINTS, CMD_SELECT_1, CMD_SELECT_2, 0, CMD_OPTIONS});
    // The zero parts what is drawn on the map from the panes. Each of these commands is also in
    // the View menu under the same id, though in another order.
    ResourceTable::RegisterToolBar(
        VIEW_MODES_BAR,
        {ViewUI::CMD_MAP_CENTER, ViewUI::CMD_SCALE, ViewUI::CMD_MAP, ViewUI::CMD_FILTERED_POINTS,
         ViewUI::CMD_ARROWS, 0, CMD_TRACKS_PANE, CMD_POINTS_PANE, CMD_POINT_PROPERTIES_PANE,
         CMD_PROFILE_PANE, CMD_HISTOGRAM_PANE, CMD_LEGEND_PANE});
    RegisterToolBarIcons();
}

// Gathers the registrations of all the modules in one call, so that InitInstance needs to know
// none of them. A module whose registration is not called here has no entries in the table when
// the frame is made.
void RegisterProgramResources()
{
    RegisterBaseUiResources();
    RegisterMruResources();
    RegisterFileResources();
    RegisterFilterResources();
    RegisterMapViewResources();
    RegisterShellResources();
    RegisterTrackListResources();
    RegisterPointListResources();
    // Has to be done before SettingsDamageNotice::ShowIfAny runs, which InitInstance only posts to
    // the event loop as its last step.
    SettingsDamageNotice::RegisterResources();
}
