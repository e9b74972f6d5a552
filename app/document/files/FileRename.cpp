/*
 * Renames a file so that no other file is lost. Rename first asks IsSameFile whether both names
 * already lead to one file, since that decides between a plain rename and RenameNoReplace, which
 * refuses an existing target. Error numbers travel back as plain codes and become a Result and a
 * text only at the end.
 */
#include "app/document/files/FileRename.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/String.h"

namespace {

std::wstring ErrorText(int code)
{
    return String::Utf8ToWide(std::strerror(code));
}

// renameat2 with RENAME_NOREPLACE, or link and unlink where the file system lacks it.
int RenameNoReplace(const std::string& from, const std::string& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // These two codes mean that the flag or the call is not supported; any other, such as EEXIST,
    // is the real answer.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // link fails with EEXIST when the target exists, so this way replaces nothing either.
    if (link(from.c_str(), to.c_str()) != 0)
        return errno;
    if (unlink(from.c_str()) != 0) {
        // Kept before the new name is taken back, as that unlink may overwrite errno.
        const int code = errno;
        unlink(to.c_str());
        return code;
    }
    return 0;
}

}  // namespace

namespace FileRename {

bool IsSameFile(const std::wstring& a, const std::wstring& b)
{
    struct stat first, second;
    if (stat(String::WideToUtf8(a).c_str(), &first) != 0 ||
        stat(String::WideToUtf8(b).c_str(), &second) != 0)
        return false;
    // An inode number is unique only within its device, so both must match.
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

Result Rename(const std::wstring& from, const std::wstring& to, std::wstring& error)
{
    const std::string source = String::WideToUtf8(from), target = String::WideToUtf8(to);
    int code = 0;
    // RenameNoReplace would refuse a change from "run.gpx" to "Run.gpx" with EEXIST where both
    // spellings find the same file.
    if (IsSameFile(from, to)) {
        if (std::rename(source.c_str(), target.c_str()) != 0)
            code = errno;
    } else {
        code = RenameNoReplace(source, target);
    }
    // The error text stays untouched here; only FAILED fills it.
    if (code == EEXIST)
        return TARGET_EXISTS;
    if (code != 0) {
        error = ErrorText(code);
        return FAILED;
    }
    return RENAMED;
}

}  // namespace FileRename
