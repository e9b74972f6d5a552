#pragma once

#include <string>
#include <vector>

// The non-empty "path" attributes of the entry elements under the root element of a list file
// (the palette and map layer lists), made absolute against the folder, which ends with "/".
// "\" separates folders like "/", as in lists written for Windows. Empty when the file does not
// load or has no such root.
std::vector<std::wstring> ReadDataListFile(const std::wstring& listPath, const char* rootName,
                                           const char* entryName, const std::wstring& folder);
