#include "updater/UpdateInstaller.h"

#include <vector>

#include "updater/FileSha256.h"

bool UpdateInstaller::IsVerified() const
{
    return !m_sha256.empty() && FileSha256(m_path) == m_sha256;
}

int UpdateInstaller::Install(const std::wstring& targetFolder)
{
    // A bare name would be searched on PATH: "./" keeps it to the file that was verified.
    const std::wstring program = m_path.find(L'/') == std::wstring::npos ? L"./" + m_path : m_path;
    const std::vector<std::wstring> arguments{program, L"/S", L"/D=" + targetFolder};
    if (!m_process.Run(arguments))
        return 1;
    m_process.Join();
    return m_process.GetExitCode();
}
