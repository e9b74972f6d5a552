/*
 * Does the file work for updates: saving and reading small files, comparing files with their
 * listed size and digest, clearing a folder and setting an execute bit. Failures come back as
 * false, except in RemoveFiles, which skips what it cannot remove and reports nothing.
 */
#include "update/UpdateFolder.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/AtomicFileSave.h"
#include "core/InputFile.h"
#include "core/LocalPath.h"
#include "core/String.h"
#include "core/TnvHash.h"

namespace UpdateFolder {

bool SaveAtomically(const std::wstring& path, const std::string& bytes)
{
    AtomicFileSave save(path);
    // A step that fails skips the rest, so Commit is not reached after an incomplete write.
    return save.Begin() && save.WriteTemp(bytes.data(), bytes.size()) && save.Commit();
}

bool ReadSmallFile(const std::wstring& path, std::size_t maxBytes, std::string& bytes)
{
    InputFile file(LocalPath::FromWide(path));
    if (!file.IsOpen() || file.GetSize() > static_cast<long long>(maxBytes))
        return false;
    // One byte more than allowed tells a file that grew since it was opened.
    std::string content(maxBytes + 1, '\0');
    const long long got = file.Read(&content[0], content.size());
    if (got < 0 || got > static_cast<long long>(maxBytes))
        return false;
    content.resize(static_cast<std::size_t>(got));
    // The swap comes after the last check, so bytes keeps its old content on failure.
    bytes.swap(content);
    return true;
}

bool Matches(const std::wstring& folder, const UpdateFile& file)
{
    // Starting at -1 keeps an unset size from equalling a listed one, which is at least 1.
    long long size = -1;
    const std::string digest = TnvHash::Sha256File(folder + String::Utf8ToWide(file.name), &size);
    return size == file.size && digest == file.sha256;
}

bool AllMatch(const std::wstring& folder, const std::vector<UpdateFile>& files)
{
    for (const UpdateFile& file : files) {
        if (!Matches(folder, file))
            return false;
    }
    return !files.empty();
}

void RemoveFiles(const std::wstring& folder)
{
    const std::string local = LocalPath::FromWide(folder);
    DIR* listing = ::opendir(local.c_str());
    if (!listing)
        return;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string path = local + "/" + entry->d_name;
        struct stat status;
        // lstat looks at a link itself, so a link to a directory is unlinked and its target stays.
        if (::lstat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode))
            ::unlink(path.c_str());
    }
    ::closedir(listing);
}

bool MakeOwnerExecutable(const std::wstring& path)
{
    const std::string local = LocalPath::FromWide(path);
    struct stat status;
    // The mask drops the file type and keeps the other mode bits: 0100644 becomes 0644, then 0744.
    return ::stat(local.c_str(), &status) == 0 &&
           ::chmod(local.c_str(), (status.st_mode & 07777) | S_IXUSR) == 0;
}

}  // namespace UpdateFolder
