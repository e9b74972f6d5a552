#pragma once

// Puts the texts of the Export command into the program's string table: the CSV column
// headers by point field, the refusal of a selection over several files and the failure
// message. RegisterFileResources calls it.
void RegisterExportResources();

namespace ExportStringId {
constexpr unsigned NOT_EXPORTED = 62230;
constexpr unsigned SINGLE_FILE = 62730;
}  // namespace ExportStringId
