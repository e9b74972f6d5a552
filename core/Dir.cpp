/*
 * Finds the program's, the user's and temporary folders through system calls and XdgDirs, and
 * works on paths as text. Paths are wide strings here and are narrowed through LocalPath just
 * before a system call. NormalizePath is the shared base: it splits a path into names, resolves
 * them and joins them with a "/" after each, so a non-empty folder ends with a slash and other
 * methods can append to it directly.
 */
#include "core/Dir.h"

#include <glob.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <vector>

#include "core/FileName.h"
#include "core/LocalPath.h"
#include "core/String.h"
#include "platform/settings/XdgDirs.h"

namespace {

std::string Narrow(const std::wstring& path)
{
    return LocalPath::FromWide(path);
}

std::wstring Wide(const std::string& path)
{
    return LocalPath::ToWide(path);
}

std::wstring AppDataDir()
{
    // An unknown data home gives an empty path, not one that would start at the root folder.
    const std::string dataHome = XdgDirs::DataHome();
    return dataHome.empty() ? std::wstring() : Wide(dataHome) + L"/Tarnuvell/Brenvolt/";
}

// $TMPDIR when set, else /tmp, else the current folder; absolute.
std::string TempFolder()
{
    // A relative TMPDIR counts as unset, which keeps the result absolute.
    const char* tmp = std::getenv("TMPDIR");
    if (tmp && tmp[0] == '/')
        return tmp;
    struct stat info
    {
    };
    if (stat("/tmp", &info) == 0 && S_ISDIR(info.st_mode))
        return "/tmp";
    std::vector<char> cwd(PATH_MAX);
    return getcwd(cwd.data(), cwd.size()) ? std::string(cwd.data()) : std::string();
}

std::string TempPattern()
{
    const std::string folder = TempFolder();
    if (folder.empty())
        return folder;
    // mkstemp and mkdtemp require the six X at the very end and overwrite them in place.
    return folder.back() == '/' ? folder + "TNVXXXXXX" : folder + "/TNVXXXXXX";
}

// The names of a path, with "." and empty names dropped and ".." resolved where it can be.
std::vector<std::wstring> NormalNames(const std::wstring& path, bool full)
{
    // Purely textual, with no look at the disk: "/a/./b/../c" gives a, c. The test of names.back()
    // stops a second ".." from cancelling the first, so a relative "../../x" keeps both, while
    // "/../x" gives just x.
    std::vector<std::wstring> names;
    for (const std::wstring& name : String::Split(path, L"/")) {
        if (name.empty() || name == L".")
            continue;
        if (name != L"..")
            names.push_back(name);
        else if (!names.empty() && names.back() != L"..")
            names.pop_back();
        else if (!full)
            names.push_back(name);  // a relative path keeps its leading steps up
    }
    return names;
}

std::wstring Join(const std::vector<std::wstring>& names, size_t from)
{
    std::wstring joined;
    for (size_t i = from; i < names.size(); ++i)
        joined += names[i] + L"/";
    return joined;
}

bool IsFolder(const std::string& path)
{
    struct stat info
    {
    };
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::wstring Dir::GetAppFilePath()
{
    std::vector<char> buffer(PATH_MAX + 1);
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    // readlink cuts a long path without an error and adds no terminator, so a completely filled
    // buffer is treated as a failure and the length is passed on explicitly.
    if (length <= 0 || static_cast<size_t>(length) >= buffer.size() - 1)
        return std::wstring();
    return Wide(std::string(buffer.data(), static_cast<size_t>(length)));
}

std::wstring Dir::GetAppFileName()
{
    return FileName(GetAppFilePath()).GetFileName();
}

std::wstring Dir::GetAppDir()
{
    std::wstring folder = FileName(GetAppFilePath()).GetPath();
    if (!folder.empty())
        NormalizePath(folder);
    return folder;
}

std::wstring Dir::GetDataFilesDir()
{
    return DataFilesDirOf(GetAppDir());
}

std::wstring Dir::DataFilesDirOf(const std::wstring& programFolder)
{
    if (programFolder.empty())
        return programFolder;
    std::wstring folder = programFolder + L"/";
    NormalizePath(folder);
    // From "/opt/x/bin/" this becomes "/opt/x/share/brenvolt/" once normalised.
    std::wstring installed = folder + L"../share/brenvolt/";
    NormalizePath(installed);
    return FileName(installed).IsExistingDirectory() ? installed : folder;
}

std::wstring Dir::GetMyDocumentsDir()
{
    return Wide(XdgDirs::DocumentsDir());
}

std::wstring Dir::GetAppDataDir()
{
    return AppDataDir();
}

std::wstring Dir::GetLocalAppDataDir()
{
    return AppDataDir();
}

std::wstring Dir::GetTempFileNameW()
{
    std::string pattern = TempPattern();
    if (pattern.empty())
        return std::wstring();
    // mkstemp creates the file and writes its final name into pattern. Only the descriptor is
    // closed; the empty file stays to hold the name, and removing it is up to the caller.
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        return std::wstring();
    close(fd);
    return Wide(pattern);
}

std::wstring Dir::CreateTempDir()
{
    std::string pattern = TempPattern();
    if (pattern.empty() || !mkdtemp(pattern.data()))
        return std::wstring();
    std::wstring folder = Wide(pattern);
    NormalizePath(folder);
    return folder;
}

bool Dir::DeleteDir(const std::wstring& path)
{
    return !path.empty() && rmdir(Narrow(path).c_str()) == 0;
}

bool Dir::DeleteFileW(const std::wstring& path)
{
    return !path.empty() && unlink(Narrow(path).c_str()) == 0;
}

std::uint64_t Dir::GetFreeDiskSpace(const std::wstring& folder)
{
    struct statvfs info
    {
    };
    // An unknown amount reads as unlimited, so a failed query never looks like a full disk.
    if (folder.empty() || statvfs(Narrow(folder).c_str(), &info) != 0)
        return UINT64_MAX;
    // f_bavail counts blocks of f_frsize bytes; widening before the multiplication keeps the
    // product from overflowing a narrower type.
    return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

int Dir::GetFileSize(const std::wstring& path)
{
    if (path.empty())
        return -1;
    glob_t matches{};
    // GLOB_NOESCAPE makes a backslash an ordinary character of the name. glob sorts its matches,
    // so the first one is the first in that order, not the newest.
    const int found = glob(Narrow(path).c_str(), GLOB_NOESCAPE, nullptr, &matches);
    struct stat info
    {
    };
    int size = -1;
    if (found == 0 && matches.gl_pathc > 0 && stat(matches.gl_pathv[0], &info) == 0) {
        if (S_ISDIR(info.st_mode))
            size = 0;
        else if (info.st_size <= INT_MAX)
            size = static_cast<int>(info.st_size);
    }
    // Reached on every outcome of the search, so the list of matches is released even when nothing
    // was found.
    globfree(&matches);
    return size;
}

// ---- paths as text: normalising, folder creation, absolute and relative paths ----

bool Dir::NormalizePath(std::wstring& path)
{
    if (path.empty())
        return true;
    const bool full = IsPathFull(path);
    const std::wstring names = Join(NormalNames(path, full), 0);
    // "/a/b" becomes "/a/b/", "/.." becomes "/" and "a/.." becomes "./", so a non-empty path never
    // turns into an empty one.
    path = full ? L"/" + names : (names.empty() ? L"./" : names);
    return true;
}

bool Dir::CreatePath(const std::wstring& path)
{
    if (path.empty())
        return true;
    std::wstring folder = path;
    NormalizePath(folder);
    // The search starts at 1 to skip the root slash. The closing slash from NormalizePath makes
    // the last folder a step too: "/a/b" creates "/a", then "/a/b".
    for (size_t slash = folder.find(L'/', 1); slash != std::wstring::npos;
         slash = folder.find(L'/', slash + 1)) {
        const std::string step = LocalPath::FromWide(folder.substr(0, slash));
        // A folder that already exists is accepted, even if another process made it a moment ago;
        // a file of that name is not. errno is tested before IsFolder, whose own stat could change
        // it.
        if (mkdir(step.c_str(), 0777) != 0 && !(errno == EEXIST && IsFolder(step)))
            return false;
    }
    return true;
}

bool Dir::IsPathFull(const std::wstring& path)
{
    return !path.empty() && path[0] == L'/';
}

std::wstring Dir::MakeAbsolutePath(const std::wstring& path, const std::wstring& base)
{
    std::wstring normalPath = path;
    NormalizePath(normalPath);
    if (IsPathFull(normalPath))
        return normalPath;
    // A relative base is not resolved further, so the result is then relative as well.
    std::wstring normalBase = base.empty() ? GetAppDir() : base;
    NormalizePath(normalBase);
    std::wstring result = normalBase + normalPath;
    NormalizePath(result);
    return result;
}

std::wstring Dir::GetAbsFileName(const std::wstring& file, const std::wstring& base)
{
    const FileName name(file);
    // The name is added afterwards because MakeAbsolutePath treats its path as a folder and would
    // end it with a slash.
    return MakeAbsolutePath(name.GetPath(), FileName(base).GetPath()) + name.GetFileName();
}

std::wstring Dir::GetRelFileName(const std::wstring& file, const std::wstring& base)
{
    const FileName target(file);
    const std::wstring baseFolder = FileName(base).GetPath();
    if (!IsPathFull(file) || !IsPathFull(baseFolder))
        return file;
    const std::vector<std::wstring> from = NormalNames(baseFolder, true);
    const std::vector<std::wstring> to = NormalNames(target.GetPath(), true);
    size_t common = 0;
    // For the file "/a/y/x.gpx" and the base folder "/a/b", only "a" is common, which gives "../"
    // + "y/" + "x.gpx".
    while (common < from.size() && common < to.size() && from[common] == to[common])
        ++common;
    std::wstring relative = common == from.size() ? L"./" : L"";
    for (size_t i = common; i < from.size(); ++i)
        relative += L"../";
    return relative + Join(to, common) + target.GetFileName();
}
