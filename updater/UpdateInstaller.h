#pragma once

#include <string>

#include "core/Process.h"

// One installer of an update: its file as the description names it, the SHA-256 the file must
// have, and the process that runs it. Destroying it ends a process still running.
class UpdateInstaller
{
public:
    UpdateInstaller(std::wstring path, std::string sha256)
        : m_path(std::move(path)), m_sha256(std::move(sha256))
    {}
    ~UpdateInstaller() { m_process.Kill(); }

    UpdateInstaller(const UpdateInstaller&) = delete;
    UpdateInstaller& operator=(const UpdateInstaller&) = delete;

    const std::wstring& GetPath() const { return m_path; }
    // Lower-case hex digits as the description gave them; empty when it gave none.
    const std::string& GetSha256() const { return m_sha256; }
    // True when the file's content has the SHA-256 the description promises; false for a file
    // without a promised hash.
    bool IsVerified() const;

    // Runs the installer silently into targetFolder and waits for it to end: its exit code,
    // 1 when it could not be started.
    int Install(const std::wstring& targetFolder);

private:
    std::wstring m_path;
    std::string m_sha256;
    Process m_process;
};
