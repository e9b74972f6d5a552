/*
 * Splits a path at its last "/" and at the last "." of its name, and builds the getters, the
 * change of extension and the step to the parent on that split. Nothing is cached: each call
 * splits the text or asks the file system again, so two answers about one file may differ.
 * Creating a folder climbs with OneLevelUp until it meets one that exists.
 */
#include "core/FileName.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <ctime>

#include "core/LocalPath.h"
#include "core/TimeConv.h"

namespace {

bool StatPath(const std::wstring& path, struct stat& info)
{
    // stat follows symbolic links, so a link whose target is gone fails here like a missing file.
    return !path.empty() && stat(LocalPath::FromWide(path).c_str(), &info) == 0;
}

// The name of a folder path without its trailing "/" ("/a/b/" -> "b").
std::wstring LastName(const std::wstring& folder)
{
    std::wstring trimmed = folder.substr(0, folder.size() - 1);
    const size_t slash = trimmed.rfind(L'/');
    return slash == std::wstring::npos ? trimmed : trimmed.substr(slash + 1);
}

}  // namespace

FileName::NameParts FileName::GetNameParts() const
{
    NameParts parts;
    const size_t slash = m_path.rfind(L'/');
    const size_t nameStart = slash == std::wstring::npos ? 0 : slash + 1;
    parts.folder = m_path.substr(0, nameStart);
    const std::wstring fileName = m_path.substr(nameStart);
    // Searched in the file name alone, so a dot in a folder's name does not count: "/d.x/a.tar.gz"
    // gives "a.tar" and ".gz".
    const size_t dot = fileName.rfind(L'.');
    if (dot == std::wstring::npos || dot == 0) {
        parts.name = fileName;
    } else {
        parts.name = fileName.substr(0, dot);
        parts.extension = fileName.substr(dot);
    }
    return parts;
}

std::wstring FileName::GetPath() const
{
    const NameParts parts = GetNameParts();
    return parts.drive + parts.folder;
}

std::wstring FileName::GetFileName() const
{
    const NameParts parts = GetNameParts();
    return parts.name + parts.extension;
}

std::wstring FileName::GetExtension() const
{
    return GetNameParts().extension;
}

void FileName::SetExtension(std::wstring ext)
{
    // An empty ext becomes "." too, so "a.txt" turns into "a.".
    if (ext.empty() || ext[0] != L'.')
        ext.insert(ext.begin(), L'.');
    const NameParts parts = GetNameParts();
    m_path = parts.drive + parts.folder + parts.name + ext;
}

bool FileName::OneLevelUp()
{
    const std::wstring folder = GetPath();
    if (folder.empty() || folder == L"/")
        return false;
    const std::wstring last = LastName(folder);
    // Cutting off ".." as text would not lead to the parent: "../" would become "./", which lies
    // below it.
    if (last == L"." || last == L"..")
        return false;
    std::wstring parent = folder.substr(0, folder.size() - 1 - last.size());
    while (parent.size() > 1 && parent[parent.size() - 2] == L'/')
        parent.pop_back();  // "/a//b/" goes up to "/a/"
    m_path = parent.empty() ? L"./" : parent;
    return true;
}

bool FileName::DoesExist() const
{
    struct stat info
    {
    };
    return StatPath(m_path, info);
}

bool FileName::IsExistingDirectory() const
{
    struct stat info
    {
    };
    return StatPath(m_path, info) && S_ISDIR(info.st_mode);
}

bool FileName::CreateDirectoryW() const
{
    const std::wstring folder = GetPath();
    if (folder.empty() || FileName(folder).IsExistingDirectory())
        return true;
    FileName parent(*this);
    // OneLevelUp refuses at "/" and "./", which ends the recursion; mkdir is then tried on this
    // folder alone.
    if (parent.OneLevelUp() && !parent.CreateDirectoryW())
        return false;
    if (mkdir(LocalPath::FromWide(folder).c_str(), 0777) == 0)
        return true;
    // Another process may have made the folder since the check above. A plain file of that name
    // gives EEXIST as well, hence the second look.
    return errno == EEXIST && FileName(folder).IsExistingDirectory();
}

long long FileName::GetFileSize() const
{
    struct stat info
    {
    };
    if (!StatPath(m_path, info) || !S_ISREG(info.st_mode))
        return 0;
    return static_cast<long long>(info.st_size);
}

Time FileName::GetModificationTime() const
{
    if (m_path.empty())
        return Time();
    struct stat info
    {
    };
    const std::time_t seconds = StatPath(m_path, info) ? info.st_mtime : std::time(nullptr);
    return TimeConv::FromTime_T(seconds);
}

bool FileName::IsNameAllowed(const std::wstring& name)
{
    for (wchar_t c : name) {
        // Stricter than Linux, which forbids only "/" and the null character in a name. An empty
        // name passes.
        if ((c >= 1 && c <= 31) || std::wstring(L"<>:\"/\\|?*").find(c) != std::wstring::npos)
            return false;
    }
    return true;
}
