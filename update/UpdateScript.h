#pragma once

#include <string>
#include <vector>

#include "update/UpdateManifest.h"

// "Update.xml", the updater program's instructions: what to install into which folder, which
// program to wait for and to start again, and each installer with its SHA-256.
struct UpdateScript
{
    UpdateManifest update;
    std::wstring downloadFolder;  // the installers lie there, under their names
    std::wstring programFolder;   // ends with "/"
    std::wstring programName;
    int processId = 0;  // the program the updater waits for
};

// The file's text, UTF-8, every text escaped for XML. Empty when a path is not valid UTF-8
// (it could not be written so that the updater finds the same file).
std::string UpdateScriptText(const UpdateScript& script);
