#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "download/DownloadTaskInfo.h"
#include "update/UpdateManifest.h"

// Downloads the files of an update, one after another, into an emptied download folder and
// checks each file's size and SHA-256 as soon as it has arrived.
//
// The callback sees, per file: 3 (size known: the listed size, also when the server declares
// none), 5 (bytes received, rising), 4 (the file arrived and matched); and once, on a failure: 0
// (the file could not be saved) or 1 (any other failure, its text in message). Its answer steers: 1
// go on, 0 wait and ask again, -1 abort. A failed or aborted download leaves the folder without any
// file of the update.
class UpdateDownload
{
public:
    using Callback = std::function<int(const DownloadTaskInfo&)>;
    // The error state of the callback: a failure other than saving.
    static constexpr int Error = 1;

    // stop (set by the owner) ends the download within a fraction of a second; from then on
    // the callback is no longer called.
    UpdateDownload(std::wstring base, std::wstring folder, Callback callback,
                   const std::atomic<bool>& stop);

    // True once every file arrived and matched.
    bool Run(const std::vector<UpdateFile>& files);

private:
    bool Fetch(const UpdateFile& file);
    // The downloader's callback: keeps the server to the listed size and relays progress.
    int Relay(const DownloadTaskInfo& info, const UpdateFile& file);
    // Asks the callback, waiting while it answers 0; 1 or -1.
    int Ask(const DownloadTaskInfo& info);
    bool Stopped() const { return m_stop.load() || m_aborted; }
    bool Fail(const std::wstring& url, int state, const std::wstring& message);

    const std::wstring m_base;
    const std::wstring m_folder;
    const Callback m_callback;
    const std::atomic<bool>& m_stop;
    bool m_aborted = false;  // the callback answered -1
    bool m_saveFailed = false;
    std::wstring m_failure;  // the downloader's or our text for the current file
};
