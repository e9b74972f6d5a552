#pragma once

#include <string>

#include "core/Time.h"

// Path rules on Linux, for FileName and Dir alike:
// - "/" is the only separator; "\" is an ordinary character of a name.
// - A full (absolute) path begins with "/". There are no drives and no shares: the drive part
//   of a path is always empty, and "//x" is the same as "/x".
// - A path's folder part runs from its start to its last "/" inclusive; the rest is the file
//   name. The extension is the file name from its last "." on, unless that dot begins the name
//   (".profile" has no extension; "a." has the extension ".").
// - Normalising is lexical and always names a folder: empty and "." names are dropped, ".."
//   removes the name before it (a leading ".." of a relative path stays, "/.." is "/"), and a
//   "/" ends the result. An empty relative result is "./". Symbolic links are not followed.
// - Texts are wide; the file system gets them as UTF-8.

// A path value that splits into parts and answers questions about the file system.
class FileName
{
public:
    struct NameParts
    {
        std::wstring drive;      // always empty on Linux
        std::wstring folder;     // with its leading and trailing "/" as written
        std::wstring name;       // without extension
        std::wstring extension;  // with its dot
    };

    FileName() = default;
    FileName(const std::wstring& path) : m_path(path) {}

    const std::wstring& GetStr() const { return m_path; }
    NameParts GetNameParts() const;
    // Drive and folder: the path up to its last "/" inclusive.
    std::wstring GetPath() const;
    // Name and extension.
    std::wstring GetFileName() const;
    std::wstring GetExtension() const;
    // Puts ext in place of the extension; a dot is added in front when ext lacks one.
    void SetExtension(std::wstring ext);
    // The path becomes the parent of its folder ("/a/b/f.txt" -> "/a/"); false, path unchanged,
    // when the folder is empty, "/", or ends in "." or "..". A one-name relative folder goes up
    // to "./".
    bool OneLevelUp();

    bool DoesExist() const;
    // The path, with or without a trailing "/", names an existing folder.
    bool IsExistingDirectory() const;
    // Makes sure the folder part exists, creating missing parents first.
    bool CreateDirectoryW() const;
    // Size of a regular file; 0 when the path is empty or names no regular file.
    long long GetFileSize() const;
    // Last write time (UTC); a null Time for an empty path; the current UTC time when the file
    // cannot be queried.
    Time GetModificationTime() const;

    // False when the name holds one of < > : " / \ | ? * or a character from 1 to 31.
    static bool IsNameAllowed(const std::wstring& name);

private:
    std::wstring m_path;
};
