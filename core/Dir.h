#pragma once

#include <cstdint>
#include <string>

// Folders and paths: the program's folder, the user's folders, temporary files, normalising,
// absolute and relative paths, folder creation and free space. The path rules are those at the
// top of core/FileName.h. Nothing throws; failures give empty texts, false or -1.
class Dir
{
public:
    // The running executable's full path.
    static std::wstring GetAppFilePath();
    static std::wstring GetAppFileName();
    // The executable's folder, normalised (ends with "/").
    static std::wstring GetAppDir();
    // The folder of the program's read-only data files (palettes, map layers, resources, pages,
    // the licence), found from the executable's own folder: DataFilesDirOf(GetAppDir()).
    static std::wstring GetDataFilesDir();
    // For a program in programFolder: "../share/brenvolt/" from there when that folder exists
    // (an installed program in P/bin has its data in P/share/brenvolt), else programFolder
    // itself (the build tree keeps the data beside the programs). Normalised, ends with "/".
    static std::wstring DataFilesDirOf(const std::wstring& programFolder);
    // The user's documents folder.
    static std::wstring GetMyDocumentsDir();
    // $XDG_DATA_HOME/Tarnuvell/Brenvolt/ (both: Linux has no roaming folder); not created.
    static std::wstring GetAppDataDir();
    static std::wstring GetLocalAppDataDir();

    // A new empty file "TNV…" in $TMPDIR (else /tmp, else "."); its full path, empty on failure.
    static std::wstring GetTempFileNameW();
    // A new folder "TNV…" in the same place; its path with a trailing "/". Empty on failure.
    static std::wstring CreateTempDir();
    // Removes an empty folder.
    static bool DeleteDir(const std::wstring& path);
    // Removes a file (not a folder).
    static bool DeleteFileW(const std::wstring& path);
    // Bytes free for the user on the folder's file system; the largest value on failure.
    static std::uint64_t GetFreeDiskSpace(const std::wstring& folder);
    // Size of the first file that the path (which may hold * and ? patterns) matches; -1 when
    // the path is empty, nothing matches or the size is above INT_MAX. A folder has size 0.
    static int GetFileSize(const std::wstring& path);

    // Normalises in place (see core/FileName.h); always true.
    static bool NormalizePath(std::wstring& path);
    // Creates every missing folder of the path, taken whole as a folder; false when one cannot
    // be made.
    static bool CreatePath(const std::wstring& path);
    static bool IsPathFull(const std::wstring& path);
    // The normalised path when it is full; else base (the program folder when empty) + path,
    // normalised.
    static std::wstring MakeAbsolutePath(const std::wstring& path, const std::wstring& base);
    // file's folder made absolute against base's folder, then file's name and extension.
    static std::wstring GetAbsFileName(const std::wstring& file, const std::wstring& base);
    // file relative to base's folder ("./x.gpx", "../y/x.gpx"); file unchanged unless both are
    // full paths.
    static std::wstring GetRelFileName(const std::wstring& file, const std::wstring& base);

    Dir() = delete;
};
