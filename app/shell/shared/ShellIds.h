#pragma once

// The ids of the program's own resources, which every room of the shell may name: the window
// titles, the main menu, the accelerators, the toolbars, the pane titles, the texts of help and
// the update check, and the frame's commands. Their texts are registered at start-up
// (RegisterShellResources).
namespace ShellId {
constexpr unsigned MAIN_MENU = 100;
constexpr unsigned ACCELERATORS = 100;
constexpr unsigned TITLE_WITH_VERSION = 100;
constexpr unsigned VERSION_TEXT = 102;
constexpr unsigned TITLE = 103;
constexpr unsigned TOOLS_BAR = 353;
constexpr unsigned VIEW_MODES_BAR = 355;
constexpr unsigned MENU_BAR_TITLE = 60331;
constexpr unsigned TOOLS_TITLE = 62250;
constexpr unsigned VIEW_MODES_TITLE = 62500;
constexpr unsigned PANES_TITLE = 60400;
constexpr unsigned OPENING = 60401;
constexpr unsigned CUSTOMIZE_TITLE = 60402;

// The quick-launch panel.
constexpr unsigned QUICK_LAUNCH_TITLE = 60403;
constexpr unsigned QUICK_LAUNCH_SHOW = 60404;
constexpr unsigned QL_GETTING_STARTED = 62850;
constexpr unsigned QL_BASICS = 62851;
constexpr unsigned QL_TOUR = 62852;
constexpr unsigned QL_TRACKS = 62853;
constexpr unsigned QL_OPEN = 62854;

// Pane titles.
constexpr unsigned TRACKS_TITLE = 61400;
constexpr unsigned PROFILE_TITLE = 61401;
constexpr unsigned POINTS_TITLE = 61402;
constexpr unsigned TRACK_VIEW_TITLE = 61403;
constexpr unsigned POINT_PROPERTIES_TITLE = 61404;
constexpr unsigned HISTOGRAM_TITLE = 61405;
constexpr unsigned LEGEND_TITLE = 61406;

// The legend's unit text of headings.
constexpr unsigned DEGREES = 62750;
// The legend's line when no value palette colours the tracks.
constexpr unsigned LEGEND_OWN_COLORS = 62751;

// Help.
constexpr unsigned UNABLE_TO_OPEN_HELP = 60112;
// What F1 does, for the shortcut page: the menu entry of its command shows only with a site.
constexpr unsigned HELP_KEY_ACTION = 60113;

// The update check.
constexpr unsigned UPDATE_DOWNLOADING = 60200;
constexpr unsigned UPDATE_DOWNLOAD_FAILED = 60201;
constexpr unsigned UPDATE_NONE = 60202;
constexpr unsigned UPDATE_RESTART = 60203;
constexpr unsigned UPDATE_SAVE_FAILED = 60204;
constexpr unsigned UPDATE_NOT_STORED = 60205;
constexpr unsigned UPDATE_CHECK_FAILED = 60206;

// Commands of the frame.
constexpr unsigned CMD_DEFAULT_LAYOUT = 32772;
constexpr unsigned CMD_FIRST_PANE = 32773;  // pane 1; pane n is 32772 + n
constexpr unsigned CMD_TRACKS_PANE = 32774;
constexpr unsigned CMD_POINTS_PANE = 32775;
constexpr unsigned CMD_PROFILE_PANE = 32776;
constexpr unsigned CMD_POINT_PROPERTIES_PANE = 32777;
constexpr unsigned CMD_HISTOGRAM_PANE = 32778;
constexpr unsigned CMD_LEGEND_PANE = 32779;
constexpr unsigned CMD_LAST_PANE = 32779;
constexpr unsigned CMD_OPTIONS = 33151;
constexpr unsigned CMD_DRAG_MAP = 33201;
constexpr unsigned CMD_EDIT_POINTS = 33202;
constexpr unsigned CMD_SELECT_1 = 33203;
constexpr unsigned CMD_SELECT_2 = 33204;
constexpr unsigned CMD_CUSTOMIZE = 35001;
constexpr unsigned CMD_EXIT = 57665;
constexpr unsigned CMD_TOOLBAR = 59392;
constexpr unsigned CMD_STATUS_BAR = 59393;
// The ranges that the frame's handlers take whole: the layout and pane commands, and the
// window's tools and options; an id of a range that no command has is greyed.
constexpr unsigned CMD_LAYOUT_RANGE_FIRST = 32770;
constexpr unsigned CMD_LAYOUT_RANGE_LAST = 32790;
constexpr unsigned CMD_WINDOW_RANGE_FIRST = 33150;
constexpr unsigned CMD_WINDOW_RANGE_LAST = 33249;
}  // namespace ShellId
