#pragma once

#include <string>

// The product site, as the settings name it: the string "Address" under "Settings\Site". The
// help pages, the update check, the quick-launch links and the about box all lead there, and all
// are left out while it is empty. Read afresh on every call, so that a change shows at once.
namespace SiteSettings {

// The site's address, ending in "/"; empty when none is set.
std::wstring GetAddress();

}  // namespace SiteSettings
