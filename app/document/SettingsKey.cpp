/*
 * Fixes in one place where a named group of settings lives.
 */
#include "app/document/SettingsKey.h"

RegistryKey MakeSettingsKey(const std::wstring& name)
{
    return RegistryKey(L"Settings\\" + name, RegistryKey::CurrentUserApp, true);
}
