/*
 * Takes an update from waiting for the calling program to the last installer, telling the caller
 * of each step. Both conditions are settled before the first installer starts, and the first
 * result other than 0 ends the run. Each run reports Started first and closes with Failed, Skipped
 * or AllDone.
 */
#include "updater/InstallSteps.h"

#include <signal.h>

#include <cerrno>

#include "core/Process.h"
#include "updater/UpdateDescription.h"

namespace {

bool ProcessExists(int pid)
{
    // Signal 0 sends nothing and only tests for the process; EPERM means that it exists but may
    // not be signalled.
    return kill(pid, 0) == 0 || errno == EPERM;
}

bool AllVerified(const UpdateDescription& description)
{
    for (const auto& installer : description.GetInstallers()) {
        if (!installer->IsVerified())
            return false;
    }
    return true;
}

}  // namespace

bool WaitForProcessEnd(int pid, int ms)
{
    // For kill, zero and negative numbers mean process groups, not one process.
    if (pid <= 0)
        return true;
    // Join also fails for a process that is already gone, which is no time-out.
    return Process::Join(pid, ms) || !ProcessExists(pid);
}

void RunInstallSteps(const UpdateDescription& description, int callerWaitMs,
                     const std::function<void(InstallReport, int)>& report)
{
    const auto& installers = description.GetInstallers();
    report(InstallReport::Started, static_cast<int>(installers.size()));
    // Verified after the wait, so the files that run are the ones just checked.
    if (!WaitForProcessEnd(description.GetCallerPid(), callerWaitMs) || !AllVerified(description)) {
        report(InstallReport::Failed, 0);
        return;
    }
    const std::wstring targetFolder = description.GetTargetFolder();
    for (const auto& installer : installers) {
        report(InstallReport::InstallerStarts, 0);
        const int result = installer->Install(targetFolder);
        // With results 0 and 2 the reports are InstallerStarts, InstallerDone, InstallerStarts,
        // Skipped; a third installer never starts.
        if (result == 2) {
            report(InstallReport::Skipped, 0);
            return;
        }
        if (result != 0) {
            report(InstallReport::Failed, 0);
            return;
        }
        report(InstallReport::InstallerDone, 0);
    }
    report(InstallReport::AllDone, 0);
}
