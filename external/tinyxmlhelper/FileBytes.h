#pragma once

#include <string>

// Whole-file reads and writes by local path (the bytes of LocalPath::FromWide), with every
// error reported.
namespace FileBytes {

// Reads a regular file completely. False at once for a missing or unreadable file, a
// directory, a device or a pipe (which could block or never end).
bool ReadRegularFile(const std::string& path, std::string& bytes);

// Writes the bytes to the path. A regular file (or a new one) is replaced through
// AtomicFileSave: a read-only file is refused, and on any failure the old file is untouched.
// Any other existing target (a device such as /dev/full) is written in place, without waiting
// (a pipe without a reader is an error). False on any error.
bool WriteReplacing(const std::string& path, const std::string& bytes);

}  // namespace FileBytes
