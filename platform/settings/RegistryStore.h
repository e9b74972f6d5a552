#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/settings/RegistryValue.h"

// The per-user settings store that stands in for the registry: keys in a hierarchy, each with
// typed values, kept in one file, $XDG_CONFIG_HOME/Tarnuvell/Brenvolt.conf.
//
// Key paths start with a hive ("HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_CLASSES_ROOT",
// "HKEY_USERS") and separate names with "\"; names are not empty and at most 255 characters.
// Paths and value names compare without regard to case.
//
// Every call is complete when it returns: a write is on disk, and a read sees what any process
// wrote before it. Nothing throws; failures give false or no value. Safe from any thread.
//
// A store whose folder or file cannot be written (read-only, or on a read-only file system)
// works from memory instead: it reads the file once, as it is, never changes it, and keeps the
// writes of the process in memory until it ends (GetWriteProblem says so).
namespace RegistryStore {

// The store's file; empty when the user has no home folder.
std::string FilePath();

// Creates the key and its missing ancestors (an existing key is fine).
bool CreateKey(const std::wstring& keyPath);
bool KeyExists(const std::wstring& keyPath);
// Deletes a key that has no subkeys, with its values; false when it is missing or has subkeys.
bool DeleteKey(const std::wstring& keyPath);

std::optional<RegistryValue> ReadValue(const std::wstring& keyPath, const std::wstring& name);
// Stores the value under an existing key; false when the key is missing or the value is larger
// than the store takes (64 KiB).
bool WriteValue(const std::wstring& keyPath, const std::wstring& name, const RegistryValue& value);

// What reading the store's file found damaged since the last call, oldest first: where the
// file as it was is kept (empty when it could not be kept), why the whole file was set aside
// (empty when only some keys or values were lost) and those lost ("key\\name").
struct DamageReport
{
    std::wstring keptCopy;
    std::wstring reason;
    std::vector<std::wstring> lost;
    // The file stays as it was: the store cannot write.
    bool leftAsItWas = false;
};
std::vector<DamageReport> TakeDamageReports();

// Where the store cannot write: the folder or the file, and the system's reason unless it is
// read-only (empty reason).
struct WriteProblem
{
    std::wstring place;
    std::wstring reason;
};
// Nothing while the store writes to its file.
std::optional<WriteProblem> GetWriteProblem();

}  // namespace RegistryStore
