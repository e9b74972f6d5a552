#pragma once

#include <string>

// Renaming a file on disk without ever replacing another file: POSIX rename replaces an
// existing target silently, which would destroy "Run.gpx" when "run.gpx" is renamed to it.
namespace FileRename {

enum Result
{
    RENAMED = 0,
    TARGET_EXISTS = 1,  // a distinct file has the new name; nothing changed
    FAILED = 2          // see the error text; nothing changed
};

// True when both paths name the same existing file (device and inode), as two spellings of a
// name on a case-insensitive file system do.
bool IsSameFile(const std::wstring& a, const std::wstring& b);

// Renames from to to. A target that is the same file as the source (a change of case only)
// is renamed over; any other existing target is refused.
Result Rename(const std::wstring& from, const std::wstring& to, std::wstring& error);

}  // namespace FileRename
