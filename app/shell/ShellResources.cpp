/*
 * Fills the program's resource tables: texts, the main menu, keys, two toolbars and their icons.
 * What ties these together is the command id: the same number names a menu entry, its help text,
 * its key, its toolbar place and its picture, and here it is written sometimes as a bare number
 * and sometimes as a ShellId constant. A change to an id therefore has to be made in each table
 * that uses it. RegisterProgramResources runs the shell's tables together with those of the other
 * modules, so one call covers them.
 */
#include "app/shell/ShellResources.h"

#include "app/document/FileResources.h"
#include "app/filters/FilterResources.h"
#include "app/mapview/MapViewResources.h"
#include "app/shell/PointListResources.h"
#include "app/shell/SettingsDamageNotice.h"
#include "app/shell/TrackListResources.h"
#include "baseui/BaseUiResources.h"
#include "baseui/MruResources.h"
#include "baseui/ResourceTable.h"

namespace {

// Builds the menu tree as a value, which RegisterShellResources hands to the resource table under
// MAIN_MENU. In a label, an ampersand marks the shortcut letter, so "Save a&ll" is opened with L.
// Text after a tab is the key shown beside the entry. It is only text: the key itself is bound in
// the accelerator table, so "Ctrl+S" here and the entry for 32803 there have to be changed
// together.
MenuItems MainMenu()
{
    using M = MenuItem;
    // Entries are listed in display order and a popup nests its own list, as Time does inside
    // Track. The popups for the map layer and the colouring each hold one command with no label,
    // 32871 and 32873, so neither id has a readable text in this tree.
    return {
        M::Popup(
            L"&File",
            {M::Command(32801, L"&Open...\tCtrl+O"), M::Command(32803, L"&Save\tCtrl+S"),
             M::Command(32802, L"Save &as..."), M::Command(32804, L"Save a&ll"), M::Separator(),
             M::Command(32810, L"&Export..."), M::Separator(), M::Command(32820, L"Recent files"),
             M::Separator(), M::Command(ShellId::CMD_EXIT, L"E&xit")}),
        M::Popup(L"F&ilter",
                 {M::Command(32902, L"By &value..."), M::Command(32904, L"&Local inconsistencies"),
                  M::Separator(), M::Command(32921, L"Re&store filtered points"),
                  M::Command(32920, L"&Delete filtered points")}),
        M::Popup(L"T&rack", {M::Command(33001, L"&Restructure..."), M::Command(33002, L"&Merge"),
                             M::Command(33005, L"Re&verse"), M::Separator(),
                             M::Popup(L"&Time", {M::Command(32907, L"&Shift..."),
                                                 M::Command(32908, L"&Reset...")})}),
        M::Popup(L"&View", {M::Command(ShellId::CMD_TOOLBAR, L"&Toolbar"),
                            M::Command(ShellId::CMD_STATUS_BAR, L"&Status bar"),
                            M::Separator(),
                            M::Command(32851, L"Ma&p center"),
                            M::Command(32852, L"Sca&le"),
                            M::Command(32853, L"&Filtered points"),
                            M::Command(32854, L"&Arrows"),
                            M::Command(32870, L"&Map"),
                            M::Popup(L"Map la&yer", {M::Command(32871, L"")}),
                            M::Popup(L"&Color by", {M::Command(32873, L"")}),
                            M::Separator(),
                            M::Command(32872, L"&Quick Launch"),
                            M::Separator(),
                            M::Command(32774, L"&Tracks"),
                            M::Command(32775, L"&Points"),
                            M::Command(32776, L"P&rofile"),
                            M::Command(32777, L"Point Pr&operties"),
                            M::Command(32778, L"&Histogram"),
                            M::Command(32779, L"&Legend"),
                            M::Separator(),
                            M::Command(ShellId::CMD_DEFAULT_LAYOUT, L"Restore &default layout")}),
        M::Popup(L"&Tools", {M::Command(ShellId::CMD_DRAG_MAP, L"&Drag the map"),
                             M::Command(ShellId::CMD_EDIT_POINTS, L"&Edit points"), M::Separator(),
                             M::Command(ShellId::CMD_OPTIONS, L"&Options..."),
                             M::Command(ShellId::CMD_CUSTOMIZE, L"&Customize toolbars...")}),
        M::Popup(L"&Help",
                 {M::Command(33101, L"User &guide"), M::Command(33102, L"&Keyboard shortcuts"),
                  M::Separator(), M::Command(33104, L"&Technical support..."),
                  M::Command(33105, L"Check for &updates"), M::Separator(),
                  M::Command(33103, L"&License agreement"), M::Command(33106, L"&About Brenvolt")}),
    };
}

// Every toolbar button's icon: the desktop theme's where a freedesktop name fits, and always a
// file of our own, which a display without an icon theme shows.
void RegisterToolBarIcons()
{
    using namespace ShellId;
    // Turns a short picture name into the full entry, so the folder and the extension stand in one
    // place. For 32801 the name "open" becomes Res/Toolbar/open.svg, with "document-open" as the
    // theme's name for it. The path is relative, and a new button needs its svg file in that
    // folder.
    const auto own = [](unsigned command, const wchar_t* theme, const wchar_t* name) {
        return CommandIcon{command, theme, std::wstring(L"Res/Toolbar/") + name + L".svg"};
    };
    // The list covers each command of the two toolbars registered in RegisterShellResources, so a
    // button added there needs a line here too. The order is free, as each entry carries its own
    // id. The two select commands share one picture, select.svg.
    ResourceTable::RegisterCommandIcons({
        own(32801, L"document-open", L"open"),
        own(32803, L"document-save", L"save"),
        own(32804, L"", L"save-all"),
        own(CMD_DRAG_MAP, L"", L"drag-map"),
        own(CMD_EDIT_POINTS, L"", L"edit-points"),
        own(CMD_SELECT_1, L"", L"select"),
        own(CMD_SELECT_2, L"", L"select"),
        own(CMD_OPTIONS, L"preferences-system", L"options"),
        own(32851, L"", L"map-center"),
        own(32852, L"", L"scale"),
        own(32870, L"", L"map"),
        own(32853, L"", L"filtered-points"),
        own(32854, L"", L"arrows"),
        own(32774, L"", L"pane-tracks"),
        own(32775, L"", L"pane-points"),
        own(32777, L"", L"pane-point-properties"),
        own(32776, L"", L"pane-profile"),
        own(32778, L"", L"pane-histogram"),
        own(32779, L"", L"pane-legend"),
    });
}

}  // namespace

// Registers the shell's own share of the resources. The texts, menu, keys, bars and icons go into
// separate tables and are joined by command id alone, so a command can appear in some of them and
// not in others.
void RegisterShellResources()
{
    using namespace ShellId;
    // Two kinds of text share this table. Titles and messages are plain, and a newline in them, as
    // in the restart question, is a line break. Most command texts have two parts instead: a
    // sentence, a newline, then a short name, as in "Show the scale bar" and "Scale". The version
    // number is spelled out both in the title with version and in the version text, so the two
    // must change together. The opening text keeps its trailing space because a file name follows
    // it.
    ResourceTable::RegisterStrings({
        {TITLE_WITH_VERSION, L"Brenvolt v1.12.125"},
        {VERSION_TEXT, L"1.12.125"},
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
        {32851, L"Show a cross at the map's centre\nMap center"},
        {32852, L"Show the scale bar\nScale"},
        {32853, L"Show filtered points\nToggle filtered track points"},
        {32854, L"Show direction arrows on selected tracks\nToggle arrows"},
        {32870, L"Show the map under the tracks\nToggle map"},
        {32872, L"Show the quick-launch panel\nQuick Launch"},
        {TRACKS_TITLE, L"Tracks"},
        {PROFILE_TITLE, L"Profile"},
        {POINTS_TITLE, L"Points"},
        {TRACK_VIEW_TITLE, L"Track View"},
        {POINT_PROPERTIES_TITLE, L"Point Properties"},
        {HISTOGRAM_TITLE, L"Histogram"},
        {LEGEND_TITLE, L"Legend"},
        {DEGREES, L"degrees"},
        {UNABLE_TO_OPEN_HELP, L"Unable to open Help."},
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
        {33101, L"Open the user guide on the product site\nUser guide"},
        {33102, L"List the keyboard shortcuts\nKeyboard shortcuts"},
        {33103, L"Show the license agreement\nLicense agreement"},
        {33104, L"Ask the product site for help\nTechnical support"},
        {33105, L"Look for a newer version\nCheck for updates"},
        {33106, L"Show the program's version and license\nAbout"},
        {32801, L"Open an existing track\nOpen an existing track"},
        {32802, L"Save the current track as GPX file\nSave the current track as GPX file"},
        {32803, L"Save the current track as GPX file\nSave the current track as GPX file"},
        {32804, L"Save all modified files\nSave all modified files"},
        {32810, L"Export track to another format\nExport track to another format"},
        {33001, L"Rebuild structure of the selected tracks"},
        {33002, L"Merge all selected tracks into one"},
        {33003, L"Split the segment after the current point\nBreak segment"},
        {33004, L"Join the segment of the current point with its neighbour\nJoin segments"},
        {CMD_DEFAULT_LAYOUT, L"Put the panes back where they were at start\nDefault layout"},
        {32774, L"Show or hide the track list\nTracks"},
        {32775, L"Show or hide the point list\nPoints"},
        {32776, L"Show or hide the profile\nProfile"},
        {32777, L"Show or hide the point properties\nPoint Properties"},
        {32778, L"Show or hide the histogram\nHistogram"},
        {32779, L"Show or hide the legend\nLegend"},
        {CMD_OPTIONS, L"Units, coordinates and time zone\nOptions"},
        {CMD_DRAG_MAP, L"Drag the map with the mouse\nDrag the map"},
        {CMD_EDIT_POINTS, L"Select and move track points with the mouse\nEdit points"},
        {CMD_CUSTOMIZE, L"Icon size and tooltips of the toolbars\nCustomize"},
        {CMD_EXIT, L"Quit the program\nExit"},
        {CMD_TOOLBAR, L"Show or hide the toolbars\nToolbar"},
        {CMD_STATUS_BAR, L"Show or hide the status bar\nStatus bar"},
    });
    // The menu is built once, at this call; a later change to its entries has to go through the
    // table or the finished menu.
    ResourceTable::RegisterMenu(MAIN_MENU, MainMenu());
    // Binds keys to the commands they run. Ctrl+B and Ctrl+J reach 33003 and 33004, which have no
    // entry in the main menu, so removing them here takes away a way to those commands that the
    // menu does not replace. F1 runs the user guide, though its menu label shows no key.
    ResourceTable::RegisterAccelerators(ACCELERATORS, {{L"Ctrl+O", 32801},
                                                       {L"Ctrl+S", 32803},
                                                       {L"Ctrl+B", 33003},
                                                       {L"Ctrl+J", 33004},
                                                       {L"F1", 33101}});
    // Buttons appear in the order of this list. The commands are the same ids the menu uses, apart
    // from the two select commands, which the main menu does not offer. The zeros are not commands
    // and so have no text or icon.
    ResourceTable::RegisterToolBar(
        TOOLS_BAR, {32801, 32803, 32804, 0, CMD_DRAG_MAP, CMD_EDIT_POINTS, CMD_SELECT_1,
                    CMD_SELECT_2, 0, CMD_OPTIONS});
    // The map's switches come first and the pane switches after the zero. Point properties (32777)
    // stands before the profile (32776) here, while the View menu has them the other way round, so
    // the order must not be derived from the ids.
    ResourceTable::RegisterToolBar(VIEW_MODES_BAR, {32851, 32852, 32870, 32853, 32854, 0, 32774,
                                                    32775, 32777, 32776, 32778, 32779});
    // Icons are keyed by command and not by bar, so this call needs nothing from the two bar
    // registrations above.
    RegisterToolBarIcons();
}

// Gathers the registrations of the modules in one call. A lookup by id finds only what has been
// registered, so this belongs before the first window or menu that asks for a text, and a new
// module's registration has to be added to the list.
void RegisterProgramResources()
{
    RegisterBaseUiResources();
    RegisterMruResources();
    RegisterFileResources();
    RegisterFilterResources();
    RegisterMapViewResources();
    // The shell's menu and bars name commands such as 32902 by number only, so this call does not
    // need the owners of those commands to be registered first.
    RegisterShellResources();
    RegisterTrackListResources();
    RegisterPointListResources();
    SettingsDamageNotice::RegisterResources();
}
