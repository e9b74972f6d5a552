#pragma once

#include <string>
#include <vector>

#include "platform/settings/RegistryStore.h"

// The word at start that the settings file was damaged: what was lost and where the file as it
// was is kept, so that a user whose settings are back at their defaults learns why and where
// the old ones are.
namespace SettingsDamageNotice {

constexpr unsigned FILE_LOST = 60405;
constexpr unsigned VALUES_LOST = 60406;
constexpr unsigned KEPT_AS = 60407;
constexpr unsigned NOT_KEPT = 60408;

void RegisterResources();

// The message for the reports; empty without reports.
std::wstring Text(const std::vector<RegistryStore::DamageReport>& reports);

// Takes the store's reports and, when there are any, shows their message in a warning box.
void ShowIfAny();

}  // namespace SettingsDamageNotice
