/*
 * Reads the address and closes it with a slash, so that callers can append relative paths
 * directly.
 */
#include "app/shell/shared/SiteSettings.h"

#include "core/RegistryKey.h"

namespace SiteSettings {

std::wstring GetAddress()
{
    const RegistryKey site(L"Settings\\Site", RegistryKey::CurrentUserApp, false);
    std::wstring address = site.ReadString(L"Address", L"");
    if (!address.empty() && address.back() != L'/')
        address += L'/';
    return address;
}

}  // namespace SiteSettings
