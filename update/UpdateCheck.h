#pragma once

#include <atomic>
#include <string>

#include "update/UpdateManifest.h"

// Fetches base + "manifest.xml" from an allowed address, following only allowed redirects, and
// reads it. False for a refused address, any failure of the download, a description over
// 64 KiB or one ParseUpdateManifest refuses. stop ends the download early (false).
bool FetchUpdateManifest(const std::wstring& base, const std::atomic<bool>& stop,
                         UpdateManifest& manifest);
