#pragma once

#include <string>

#include "core/RegistryKey.h"

// The key "Settings\<name>" under the program's own key, created when missing.
RegistryKey MakeSettingsKey(const std::wstring& name);
