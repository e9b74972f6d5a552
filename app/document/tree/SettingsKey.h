#pragma once

#include <string>
#include <vector>

#include "core/RegistryKey.h"

// The key "Settings\<name>" under the program's own key, created when missing.
RegistryKey MakeSettingsKey(const std::wstring& name);

// Earlier versions kept some option groups right under the program's key. Moves the values of
// the group's old key "<name>" into "Settings\<name>", each only where the new key has none,
// and empties the old key, so that users keep their values and the old place gives them once.
// Numbers (bool and int options) and texts (double and text options) keep their kind.
void MoveOldSettings(const std::wstring& name, const std::vector<std::wstring>& numbers,
                     const std::vector<std::wstring>& texts);
