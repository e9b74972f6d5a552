// Lexical path operations of Dir: normalising, folder creation, absolute and relative paths.
#include <sys/stat.h>

#include <cerrno>
#include <vector>

#include "core/Dir.h"
#include "core/FileName.h"
#include "core/LocalPath.h"
#include "core/String.h"

namespace {

// The names of a path, with "." and empty names dropped and ".." resolved where it can be.
std::vector<std::wstring> NormalNames(const std::wstring& path, bool full)
{
    // Works as a stack: ".." removes the name before it, so "a/b/../c" leaves a, c. At the root of
    // a full path there is nothing to remove and the step is dropped.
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
    // Each name brings its own slash, so no names at all give an empty text, which NormalizePath
    // must then replace.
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

bool Dir::NormalizePath(std::wstring& path)
{
    // An empty path stays empty and does not become "./", so callers can still tell that no folder
    // was given.
    if (path.empty())
        return true;
    const bool full = IsPathFull(path);
    const std::wstring names = Join(NormalNames(path, full), 0);
    path = full ? L"/" + names : (names.empty() ? L"./" : names);
    return true;
}

bool Dir::CreatePath(const std::wstring& path)
{
    if (path.empty())
        return true;
    std::wstring folder = path;
    NormalizePath(folder);
    // Parents come before children, as mkdir makes one level at a time. Folders made before a
    // failure are left in place.
    for (size_t slash = folder.find(L'/', 1); slash != std::wstring::npos;
         slash = folder.find(L'/', slash + 1)) {
        const std::string step = LocalPath::FromWide(folder.substr(0, slash));
        // The order matters: errno must be read before IsFolder makes another system call.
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
    std::wstring normalBase = base.empty() ? GetAppDir() : base;
    NormalizePath(normalBase);
    // Plain joining works because normalBase ends with a slash; the next call resolves the steps
    // up, so "/a/b/" and "../x/" give "/a/x/".
    std::wstring result = normalBase + normalPath;
    NormalizePath(result);
    return result;
}

std::wstring Dir::GetAbsFileName(const std::wstring& file, const std::wstring& base)
{
    const FileName name(file);
    // Only the folder part is normalised; the file name is carried over as it is.
    return MakeAbsolutePath(name.GetPath(), FileName(base).GetPath()) + name.GetFileName();
}

std::wstring Dir::GetRelFileName(const std::wstring& file, const std::wstring& base)
{
    const FileName target(file);
    const std::wstring baseFolder = FileName(base).GetPath();
    if (!IsPathFull(file) || !IsPathFull(baseFolder))
        return file;
    // Comparing whole names rather than characters keeps "/a/bc" from matching "/a/b".
    const std::vector<std::wstring> from = NormalNames(baseFolder, true);
    const std::vector<std::wstring> to = NormalNames(target.GetPath(), true);
    size_t common = 0;
    while (common < from.size() && common < to.size() && from[common] == to[common])
        ++common;
    // "./" marks a file in or below the base folder; otherwise one "../" is added for each base
    // name past the common part.
    std::wstring relative = common == from.size() ? L"./" : L"";
    for (size_t i = common; i < from.size(); ++i)
        relative += L"../";
    return relative + Join(to, common) + target.GetFileName();
}
