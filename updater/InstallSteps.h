#pragma once

#include <functional>

class UpdateDescription;

// What the worker reports to the progress dialog, in the order it happens.
enum class InstallReport
{
    Failed = 0,   // nothing more is run; the user is told
    Started = 1,  // value: the number of installers
    InstallerStarts = 2,
    AllDone = 3,
    InstallerDone = 4,
    Skipped = 5,  // an installer asked to skip the rest
};

// Runs the description's installers one after another, reporting each step. Nothing runs
// until the process that handed over (the description's pid) has ended, waited for at most
// callerWaitMs, and every installer's file has the SHA-256 the description promises: an update
// is installed whole or not at all. An installer ending with 2 skips the rest; any other
// code but 0, or one that cannot start, fails the run.
void RunInstallSteps(const UpdateDescription& description, int callerWaitMs,
                     const std::function<void(InstallReport, int)>& report);

// Waits up to ms for the process to end; true when it has ended, does not exist or pid is 0.
bool WaitForProcessEnd(int pid, int ms);
