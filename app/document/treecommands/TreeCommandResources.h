#pragma once

// Puts the texts of the tree commands into the program's string table: the restructure
// dialog's gaps, the refusals of a restructure and of a join, and the names of the long tree
// commands. RegisterFileResources calls it.
void RegisterTreeCommandResources();

// String ids of the tree commands.
namespace TreeCommandStringId {
constexpr unsigned NEW_SEGMENT_GAP = 62800;
constexpr unsigned NEW_FOLDER_GAP = 62801;
constexpr unsigned FILES_ONLY = 62802;
// The error of a restructure, and the refusal of a join of segments that do not follow each
// other.
constexpr unsigned SPLIT_ERROR = 62804;
constexpr unsigned NOT_CONSECUTIVE = 62803;
// The long tree commands, as the status bar names them.
constexpr unsigned MERGE = 62880;
constexpr unsigned REVERSE = 62881;
constexpr unsigned RESTRUCTURE = 62882;
}  // namespace TreeCommandStringId
