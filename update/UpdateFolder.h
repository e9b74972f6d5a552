#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "update/UpdateManifest.h"

// File work of the update library on its own folders and records, by wide path (see LocalPath).
namespace UpdateFolder {

// Replaces the file through AtomicFileSave: a failed write leaves the old file as it was.
bool SaveAtomically(const std::wstring& path, const std::string& bytes);
// Reads a regular file of at most maxBytes; false for anything else.
bool ReadSmallFile(const std::wstring& path, std::size_t maxBytes, std::string& bytes);
// The file in the folder is a regular file of the listed size and SHA-256.
bool Matches(const std::wstring& folder, const UpdateFile& file);
bool AllMatch(const std::wstring& folder, const std::vector<UpdateFile>& files);
// Removes the folder's files and links (not its subfolders); a missing folder is no error.
void RemoveFiles(const std::wstring& folder);
// Adds the owner's execute permission.
bool MakeOwnerExecutable(const std::wstring& path);

}  // namespace UpdateFolder
