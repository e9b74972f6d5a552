#pragma once

#include <string>

// Whole-file reads and writes by UTF-8 path, with every error reported.
namespace FileBytes {

// Reads a regular file completely. False for a missing or unreadable file, a directory, a
// device or a pipe (which could block or never end).
bool ReadRegularFile(const std::string& path, std::string& bytes);

// Writes the bytes to the path. A regular file (or a new one) is written to a temporary file
// beside it, flushed to disk and renamed over the target, keeping the old file's permissions;
// on any failure the old file is untouched and the temporary file removed. Any other existing
// target (a device such as /dev/full) is written in place. False on any error.
bool WriteReplacing(const std::string& path, const std::string& bytes);

}  // namespace FileBytes
