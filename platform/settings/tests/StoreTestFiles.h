#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The key the settings tests write, and the damaged store files kept aside in a folder.
inline const std::wstring kKey = L"HKEY_CURRENT_USER\\Software\\Tarnuvell\\Brenvolt\\General";

inline std::vector<std::filesystem::path> KeptCopies(const std::string& folder)
{
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind("Brenvolt.conf.damaged-", 0) == 0)
            kept.push_back(entry.path());
    }
    return kept;
}
