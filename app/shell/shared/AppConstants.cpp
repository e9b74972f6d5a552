/*
 * Defines the shared constants once for the whole program. The strings are built during start-up,
 * in no fixed order against globals of other source files, so another global's initializer must
 * not read them.
 */
#include "app/shell/shared/AppConstants.h"

#include "BrvVersion.h"

namespace AppConstants {

const std::wstring kLicenseFileName = L"License.rtf";
const std::wstring kUpdaterSection = L"Updater";
const std::wstring kLastCheckValue = L"LastCheck";
const std::wstring kUpdaterFileName = L"BrenvoltUpdater";
const std::wstring kUpdaterDataFile = L"Updater.bin";
const std::wstring kUpdateSitePath = L"system/update/";
const std::wstring kUpdateFolder = L"Update/";
const TimeSpan kUpdateCheckInterval = TimeSpan(TimeSpan::Days, 7);
const TimeSpan kTwentySeconds = TimeSpan(TimeSpan::Seconds, 20);
const std::wstring kUrlOpenBracket = L"{";
const std::wstring kUrlCloseBracket = L"}";

const std::wstring kAppSection = L"Tarnuvell\\Brenvolt";
const std::wstring kWindowClass = L"TarnuvellBrenvolt";
// The empty wide literal turns the adjacent version literal wide too, which works only while
// BRV_VERSION is a string literal macro.
const std::wstring kVersionText = L"" BRV_VERSION;

}  // namespace AppConstants
