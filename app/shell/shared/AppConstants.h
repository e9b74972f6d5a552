#pragma once

#include <string>

#include "core/TimeSpan.h"

// Names and numbers of the program that several parts share: the update check's files and
// settings, the licence file, a short wait, and the brackets of tile URL templates.
namespace AppConstants {

extern const std::wstring kLicenseFileName;  // "License.rtf"
extern const std::wstring kUpdaterSection;   // "Updater"
extern const std::wstring kLastCheckValue;   // "LastCheck"
extern const std::wstring kUpdaterFileName;  // "BrenvoltUpdater"
extern const std::wstring kUpdaterDataFile;  // "Updater.bin"
extern const std::wstring kUpdateSitePath;   // "system/update/", below the site's address
extern const std::wstring kUpdateFolder;     // "Update/"
extern const TimeSpan kUpdateCheckInterval;  // 7 days
extern const TimeSpan kTwentySeconds;
extern const std::wstring kUrlOpenBracket;   // "{"
extern const std::wstring kUrlCloseBracket;  // "}"

// The program's name, window class and version.
extern const std::wstring kAppSection;   // "Tarnuvell\Brenvolt"
extern const std::wstring kWindowClass;  // "TarnuvellBrenvolt"
extern const std::wstring kVersionText;  // the project's version, "1.12.125"

}  // namespace AppConstants
