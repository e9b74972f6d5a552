#pragma once

#include <QByteArray>
#include <memory>
#include <string>
#include <vector>

#include "core/Version.h"
#include "updater/UpdateInstaller.h"

// What the update library left for the updater in "Update.xml" beside it: the installers to
// run, the update's version, where the program lives and which process to wait for.
//
// Loaded only when the file was read completely: it parsed, its root is "update", it has a
// "version" element and at least one "file" element (all of them may be empty, which loads a
// description without installers). Anything less leaves it not loaded and empty.
class UpdateDescription
{
public:
    static const wchar_t* const FILE_NAME;
    static const wchar_t* const DEFAULT_NAME;
    static const wchar_t* const DEFAULT_URL;

    // updaterFolder ends in "/"; the description is read from there at once.
    explicit UpdateDescription(std::wstring updaterFolder);
    // Reads the description from the bytes instead, as if they were the file's.
    UpdateDescription(std::wstring updaterFolder, const QByteArray& bytes);

    bool IsLoaded() const { return m_loaded; }
    const std::vector<std::unique_ptr<UpdateInstaller>>& GetInstallers() const
    {
        return m_installers;
    }
    const Version& GetVersion() const { return m_version; }
    const std::wstring& GetName() const { return m_name; }
    const std::wstring& GetUrl() const { return m_url; }
    // The process that must end before anything is installed or started; 0 for none.
    int GetCallerPid() const { return m_callerPid; }

    std::wstring GetDescriptionPath() const { return m_updaterFolder + FILE_NAME; }
    // Empty when not loaded; the description's folder, or else the one above the updater's.
    std::wstring GetTargetFolder() const;
    // The program to check and to start afterwards; empty when not loaded.
    std::wstring GetTargetPath() const;
    // The installed program's version record is lower than the update's version; false when
    // not loaded or the record cannot be read.
    bool IsNewer() const;

private:
    void Parse(const QByteArray& bytes);

    std::wstring m_updaterFolder;
    std::vector<std::unique_ptr<UpdateInstaller>> m_installers;
    Version m_version;
    std::wstring m_name = DEFAULT_NAME;
    std::wstring m_url = DEFAULT_URL;
    std::wstring m_targetFolder;
    std::wstring m_targetFileName;
    int m_callerPid = 0;
    bool m_loaded = false;
};
