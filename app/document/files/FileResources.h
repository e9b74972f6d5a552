#pragma once

// Puts the texts of opening and saving track files into the program's string table, with those
// of naming, the tree commands and the export; call once at start-up, before a translation is
// loaded over the table.
void RegisterFileResources();

// String ids of the track file commands.
namespace FileStringId {
constexpr unsigned WARNING = 60050;
constexpr unsigned ERROR = 60051;
constexpr unsigned SKIP = 60052;
constexpr unsigned SKIP_ALL = 60053;
constexpr unsigned RETRY = 60054;
constexpr unsigned CANCEL = 60055;
constexpr unsigned OK = 60056;
constexpr unsigned NO_VALID_POINTS = 62210;
constexpr unsigned FORBIDDEN_CHARACTERS = 62211;
constexpr unsigned CHOOSE_OTHER_NAME = 62212;
constexpr unsigned FILE_EXISTS = 62213;
constexpr unsigned SAVE_SHORTCUT = 62214;
constexpr unsigned SAVE = 62215;
constexpr unsigned SAVE_FILE = 62216;
constexpr unsigned SAVE_SELECTED = 62217;
constexpr unsigned SAVE_AS = 62218;
constexpr unsigned SAVE_FILE_AS = 62219;
constexpr unsigned SAVE_SELECTED_AS = 62220;
constexpr unsigned NO_FILE = 62221;
constexpr unsigned FILE_BLOCKED = 62222;
constexpr unsigned BAD_FORMAT = 62223;
constexpr unsigned NO_TRACKS = 62224;
constexpr unsigned TOO_LARGE = 62225;
constexpr unsigned UNKNOWN_ERROR = 62226;
constexpr unsigned OPEN_ERROR = 62227;
constexpr unsigned NOT_SAVED = 62228;
// A file that cannot be opened, with the reason: the folder, pipe, device or permission.
constexpr unsigned NOT_READ = 62232;
// A file that ends before its document does: the question whether to open the points before the
// cut, its instruction and its button.
constexpr unsigned OPEN_BEFORE_CUT = 62233;
constexpr unsigned CUT_OFF = 62234;
constexpr unsigned OPEN_POINTS = 62235;
constexpr unsigned NOT_RENAMED = 62229;
constexpr unsigned SAVING = 62231;
// The status of a save that left filtered points out: the file's name and the count.
constexpr unsigned SAVED_LEFT_OUT = 62260;
constexpr unsigned SAVED_ONE_LEFT_OUT = 62261;
// The question before a save replaces a file that holds what the document does not keep, with
// what it holds (the texts below, joined by commas).
constexpr unsigned NOT_KEPT = 62262;
constexpr unsigned WAYPOINTS_NOT_KEPT = 62263;
constexpr unsigned WAYPOINT_NOT_KEPT = 62264;
constexpr unsigned ROUTES_NOT_KEPT = 62265;
constexpr unsigned ROUTE_NOT_KEPT = 62266;
constexpr unsigned POINTS_NOT_KEPT = 62267;
constexpr unsigned POINT_NOT_KEPT = 62268;
constexpr unsigned PARTS_NOT_KEPT = 62269;
constexpr unsigned PART_NOT_KEPT = 62270;
// A save onto the path of another open file.
constexpr unsigned OPEN_AS_OTHER_FILE = 62271;
constexpr unsigned ALL_TRACK_FILES = 62300;
constexpr unsigned ALL_FILES = 62301;
}  // namespace FileStringId
