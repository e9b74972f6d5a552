#pragma once

#include <string>

// Puts the texts of the Export command into the program's string table: the CSV column
// headers by point field, the refusals of a selection over several files or without points,
// the failure message and what an NMEA export could not keep. RegisterFileResources calls it.
void RegisterExportResources();

// The text of the string id followed by "\n(" + reason + ")", or alone when there is no reason.
std::wstring TextWithReason(unsigned id, const std::wstring& reason);

namespace ExportStringId {
constexpr unsigned NOT_EXPORTED = 62230;
constexpr unsigned SINGLE_FILE = 62730;
constexpr unsigned NO_POINTS = 62680;
constexpr unsigned NO_TIMED_POINTS = 62681;
// What an NMEA export left out or cannot keep apart, with the count in %1.
constexpr unsigned UNTIMED_ONE = 62682;
constexpr unsigned UNTIMED_MANY = 62683;
constexpr unsigned SHARED_TIME_ONE = 62684;
constexpr unsigned SHARED_TIME_MANY = 62685;
}  // namespace ExportStringId
