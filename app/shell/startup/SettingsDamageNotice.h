#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/settings/RegistryStore.h"

// The word at start that the settings file was damaged: what was lost and where the file as it
// was is kept, so that a user whose settings are back at their defaults learns why and where
// the old ones are; and that settings cannot be saved, when the store cannot write.
namespace SettingsDamageNotice {

constexpr unsigned FILE_LOST = 60405;
constexpr unsigned VALUES_LOST = 60406;
constexpr unsigned KEPT_AS = 60407;
constexpr unsigned NOT_KEPT = 60408;
// Ids from the end of the range, clear of those given out from its start.
constexpr unsigned READ_ONLY = 60497;
constexpr unsigned CANNOT_WRITE = 60498;
constexpr unsigned LEFT_AS_IT_WAS = 60499;

void RegisterResources();

// The message for the reports and the store's write problem; empty without either.
std::wstring Text(const std::vector<RegistryStore::DamageReport>& reports,
                  const std::optional<RegistryStore::WriteProblem>& problem = std::nullopt);

// Takes the store's reports and its write problem and, when there are any, shows their message
// in a warning box.
void ShowIfAny();

}  // namespace SettingsDamageNotice
