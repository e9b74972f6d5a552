/*
 * Opens option groups under the Settings key and carries values over from a group's old key, first
 * numbers, then texts, emptying the old key last because the copies read from it.
 */
#include "app/document/tree/SettingsKey.h"

namespace {

bool Has(const RegistryKey& key, const std::wstring& value)
{
    // Read as raw bytes so that one test serves numbers and texts; a value of no bytes counts as
    // absent.
    return key.ReadBinary(value).Size() > 0;
}

// Copies each value the old key has and the new one lacks; whether the old key had any.
template <class Copy>
bool MoveValues(const RegistryKey& old, RegistryKey& key, const std::vector<std::wstring>& values,
                Copy copy)
{
    bool any = false;
    for (const std::wstring& value : values) {
        if (!Has(old, value))
            continue;
        // Set even when the new key wins: with old 5 and new 7, 7 stays and the old key is still
        // emptied.
        any = true;
        if (!Has(key, value))
            copy(value);
    }
    return any;
}

}  // namespace

RegistryKey MakeSettingsKey(const std::wstring& name)
{
    return RegistryKey(L"Settings\\" + name, RegistryKey::CurrentUserApp, true);
}

void MoveOldSettings(const std::wstring& name, const std::vector<std::wstring>& numbers,
                     const std::vector<std::wstring>& texts)
{
    RegistryKey old(name, RegistryKey::CurrentUserApp, false);
    if (!old)
        return;
    RegistryKey key = MakeSettingsKey(name);
    const bool anyNumber = MoveValues(old, key, numbers, [&](const std::wstring& value) {
        key.WriteDword(value, old.ReadDword(value, 0));
    });
    const bool anyText = MoveValues(old, key, texts, [&](const std::wstring& value) {
        key.WriteString(value, old.ReadString(value, std::wstring()));
    });
    if (anyNumber || anyText)
        old.ClearSection();
}
