#pragma once

#include <string>

// The updater's one run: read the description beside it, install the update when it is newer
// than the installed program, clean up, start the program again and end.
namespace UpdaterApp {

// The folder of the running executable, ending in "/"; empty when it cannot be found.
std::wstring GetUpdaterFolder();

// Runs the updater for the description in updaterFolder (ending in "/"); needs a
// QApplication. callerWaitMs bounds the wait for the process that handed over.
void Run(const std::wstring& updaterFolder, int callerWaitMs);

}  // namespace UpdaterApp
