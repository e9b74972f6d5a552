#include "updater/UpdaterApp.h"

#include <unistd.h>

#include <climits>
#include <vector>

#include "core/LocalPath.h"
#include "core/Process.h"
#include "updater/InstallSteps.h"
#include "updater/UpdateSession.h"
#include "updater/UpdaterDlg.h"
#include "updater/UpdaterMessage.h"

namespace {

// Deletes exactly the installers the description names and the description itself; nothing
// when it was not read completely, as then it cannot say what is ours to delete.
void CleanUp(const UpdateDescription& description)
{
    if (!description.IsLoaded())
        return;
    for (const auto& installer : description.GetInstallers())
        unlink(LocalPath::FromWide(installer->GetPath()).c_str());
    unlink(LocalPath::FromWide(description.GetDescriptionPath()).c_str());
}

// Starts the program and lets it go without waiting for it.
void StartTarget(const std::wstring& path)
{
    if (path.empty())
        return;
    Process target;
    target.Run(std::vector<std::wstring>{path});
}

// Shows the progress dialog while the worker installs; true when every installer succeeded.
bool Install(UpdateSession& session)
{
    UpdaterDlg dialog(session);
    return dialog.exec() == 0;
}

}  // namespace

namespace UpdaterApp {

std::wstring GetUpdaterFolder()
{
    std::vector<char> buffer(PATH_MAX + 1);
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0 || static_cast<size_t>(length) >= buffer.size() - 1)
        return std::wstring();
    std::string path(buffer.data(), static_cast<size_t>(length));
    return LocalPath::ToWide(path.substr(0, path.rfind('/') + 1));
}

void Run(const std::wstring& updaterFolder, int callerWaitMs)
{
    UpdateSession session(updaterFolder, callerWaitMs);
    const UpdateDescription& description = session.GetDescription();
    if (description.IsNewer()) {
        if (Install(session))
            UpdaterMessage::ShowInformation(
                UpdaterMessage::SuccessText(QString::fromStdWString(description.GetName())));
    } else if (description.IsLoaded()) {
        // The old program may still hold its single-instance lock: a restart before it has
        // ended would only hand over to it.
        WaitForProcessEnd(description.GetCallerPid(), callerWaitMs);
    }
    CleanUp(description);
    StartTarget(description.GetTargetPath());
}

}  // namespace UpdaterApp
