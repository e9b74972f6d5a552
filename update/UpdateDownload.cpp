/*
 * Fetches an update's files one at a time and turns every outcome into one answer for the
 * callback. Run empties the folder and hands each file to Fetch, whose downloader reports back
 * through Relay; Relay ends the transfer, lets it go on or passes the report to Ask, which waits
 * for the callback's decision. m_failure and m_saveFailed carry a reason out of the transfer to
 * Fetch, which reports it through Fail. m_aborted is not reset, so an object whose callback once
 * answered -1 downloads nothing more.
 */
#include "update/UpdateDownload.h"

#include <chrono>
#include <thread>

#include "core/Dir.h"
#include "core/String.h"
#include "download/HttpDownloader.h"
#include "update/UpdateFolder.h"
#include "update/UpdateRules.h"

namespace {

const auto kWaitStep = std::chrono::milliseconds(200);

// The size is known from the description even when the server declares none.
DownloadTaskInfo WithListedSize(DownloadTaskInfo info, const UpdateFile& file)
{
    info.total = file.size;
    return info;
}

}  // namespace

UpdateDownload::UpdateDownload(std::wstring base, std::wstring folder, Callback callback,
                               const std::atomic<bool>& stop)
    : m_base(std::move(base)),
      m_folder(std::move(folder)),
      m_callback(std::move(callback)),
      m_stop(stop)
{}

bool UpdateDownload::Run(const std::vector<UpdateFile>& files)
{
    // Files of an earlier download must not pass for this one's.
    UpdateFolder::RemoveFiles(m_folder);
    if (!Dir::CreatePath(m_folder))
        return Fail(m_base, DownloadTaskInfo::SaveFailed, std::wstring());
    for (const UpdateFile& file : files) {
        if (!Fetch(file)) {
            UpdateFolder::RemoveFiles(m_folder);
            return false;
        }
    }
    // An empty list gives false without any report to the callback.
    return !files.empty();
}

bool UpdateDownload::Fetch(const UpdateFile& file)
{
    const std::wstring name = String::Utf8ToWide(file.name);
    // The parts are joined without a separator, so m_base and m_folder must end with one: a base
    // ending in "up" would give "upSetup.run".
    const std::wstring url = m_base + name;
    if (!UpdateRules::IsAllowedUrl(url))
        return Fail(url, Error, L"The address is not allowed: " + url);
    HttpDownloader downloader;
    downloader.SetCancelCheck([this] { return Stopped() || !m_failure.empty(); });
    downloader.SetRedirectCheck(
        [url](const std::wstring& target) { return UpdateRules::IsAllowedRedirect(url, target); });
    downloader.callback = [this, &file](const DownloadTaskInfo& info) { return Relay(info, file); };
    // Text left from an earlier file would trip the cancel check above at once, so both marks are
    // cleared before Download starts.
    m_failure.clear();
    m_saveFailed = false;
    if (!downloader.Download(url, m_folder + name, static_cast<int>(file.size))) {
        if (m_saveFailed)
            return Fail(url, DownloadTaskInfo::SaveFailed, std::wstring());
        return Fail(url, Error,
                    m_failure.empty() ? L"The server did not deliver " + url : m_failure);
    }
    // The saved file is read back, so the check covers what was written to disk and not just what
    // was received.
    if (!UpdateFolder::Matches(m_folder, file)) {
        Dir::DeleteFileW(m_folder + name);
        return Fail(url, Error, L"The file " + name + L" does not match its size and SHA-256");
    }
    // The answer to this report counts too: on -1 Fetch returns false and Run removes the files,
    // although this one matched.
    DownloadTaskInfo done(url);
    done.state = DownloadTaskInfo::Finished;
    done.received = done.total = file.size;
    return Ask(done) > 0;
}

int UpdateDownload::Relay(const DownloadTaskInfo& info, const UpdateFile& file)
{
    if (Stopped())
        return -1;
    // The first reason stands: a download that ends after this side found fault with it
    // reports its own failure afterwards.
    if (!info.message.empty()) {
        if (m_failure.empty())
            m_failure = info.message;
        return -1;
    }
    switch (info.state) {
        case DownloadTaskInfo::SaveFailed:
            m_saveFailed = true;
            return -1;
        case DownloadTaskInfo::Connected:
        case DownloadTaskInfo::Receiving:
            // For a listed size of 1000, a declared total of 1001 is refused as soon as it is
            // reported; received catches a server that declares no length or too small a one.
            if (info.total > file.size || info.received > file.size) {
                m_failure = L"The server sends more than the " + std::to_wstring(file.size) +
                            L" bytes of " + String::Utf8ToWide(file.name);
                return -1;
            }
            return Ask(WithListedSize(info, file));
        default:
            return 1;  // a file is reported done once it has been checked
    }
}

int UpdateDownload::Ask(const DownloadTaskInfo& info)
{
    // An answer of 0 keeps the downloader waiting inside its own callback. Stopped is tested
    // before each question, so a stop during the sleep takes effect without another call.
    for (;;) {
        if (Stopped())
            return -1;
        const int answer = m_callback ? m_callback(info) : 1;
        if (answer > 0)
            return 1;
        if (answer < 0) {
            m_aborted = true;
            return -1;
        }
        std::this_thread::sleep_for(kWaitStep);
    }
}

// The result is false in every case, so callers can return it directly; the callback's answer is
// ignored because the download is already over.
bool UpdateDownload::Fail(const std::wstring& url, int state, const std::wstring& message)
{
    // An abort asked for is no failure to report.
    if (Stopped() || !m_callback)
        return false;
    DownloadTaskInfo info(url);
    info.state = state;
    info.message = message;
    m_callback(info);
    return false;
}
