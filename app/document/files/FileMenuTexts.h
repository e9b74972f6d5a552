#pragma once

#include <string>
#include <vector>

// The texts of the File menu's Save and Save As entries, which name what they would save.
namespace FileMenuTexts {

// The name part of a path; one over 30 characters as its first 12, "..." and its last 15.
std::wstring ShortName(const std::wstring& path);
// "Save <file>" for the one file of the selection, "Save selected items" for several, "Save"
// for none; each with its shortcut. files are the selection's files.
std::wstring SaveText(const std::vector<int>& files);
// "Save <file> as..." for a whole file or a single node of one file (by its name), "Save
// selected items as..." for other selections, "Save as..." for none.
std::wstring SaveAsText(const std::vector<int>& selected, const std::vector<int>& files);

}  // namespace FileMenuTexts
