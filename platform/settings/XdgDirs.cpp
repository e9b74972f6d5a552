/*
 * Finds the user's base folders from the environment. The config and data folders go through
 * BaseDir, which falls back to a folder below the home that HomeDir finds. An empty home is passed
 * on as an empty result, so a path like "/.config" at the root is never made up.
 */
#include "platform/settings/XdgDirs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include <QStandardPaths>

namespace XdgDirs {

namespace {

bool IsAbsolute(const char* path)
{
    return path && path[0] == '/';
}

std::string HomeDir()
{
    const char* home = std::getenv("HOME");
    if (IsAbsolute(home))
        return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives 0 with found left null, so both are tested.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        IsAbsolute(found->pw_dir))
        return found->pw_dir;
    return std::string();
}

std::string BaseDir(const char* variable, const char* fallbackBelowHome)
{
    const char* value = std::getenv(variable);
    // A relative value is treated as if it were not set.
    if (IsAbsolute(value))
        return value;
    const std::string home = HomeDir();
    return home.empty() ? home : home + fallbackBelowHome;
}

}  // namespace

std::string ConfigHome()
{
    return BaseDir("XDG_CONFIG_HOME", "/.config");
}

std::string DataHome()
{
    return BaseDir("XDG_DATA_HOME", "/.local/share");
}

std::string DocumentsDir()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return dir.toStdString();
}

}  // namespace XdgDirs
