/*
 * Runs update checks and downloads one at a time on a worker thread and hands a finished download
 * to the updater program. A public call goes through Start to a job, which stores its results
 * under the mutex and ends in Finish, where the event is sent. Check fills the offer, Download
 * needs a newer offer, and CopyUpdateInfo needs a download that matched. Installing relies on none
 * of these results: it reads the stored record and compares the files again, so a download made in
 * an earlier run can still be installed.
 */
#include "update/Updater.h"

#include <atomic>
#include <mutex>
#include <vector>

#include <boost/optional.hpp>
#include <boost/thread/thread.hpp>

#include "core/Dir.h"
#include "core/Process.h"
#include "core/String.h"
#include "core/VersionRecord.h"
#include "update/UpdateCheck.h"
#include "update/UpdateDownload.h"
#include "update/UpdateFolder.h"
#include "update/UpdateRecord.h"
#include "update/UpdateScript.h"

namespace {

const wchar_t kScriptName[] = L"Update.xml";
// Far above any record a description of 64 KiB gives.
const std::size_t kMaxRecordBytes = 1 << 20;

std::wstring WithSlash(const std::wstring& address)
{
    return address.empty() || address.back() == L'/' ? address : address + L'/';
}

}  // namespace

// State shared by the caller's thread and the worker. The worker's results (the description,
// whether it is newer, whether its files arrived) change only under the mutex.
struct Updater::Impl
{
    explicit Impl(const UpdaterParams& params) : params(params)
    {
        // When no version can be read, ownVersion stays empty: checks then end in CheckFailed and
        // nothing counts as ready until SetOwnVersion is called.
        Version version;
        if (LoadFileVersion(Dir::GetAppFilePath(), version))
            ownVersion = version;
    }

    // Refers to the owner's m_params, which is declared before m_impl and therefore outlives this
    // object.
    const UpdaterParams& params;
    std::mutex mutex;
    DownloadCallback downloadCallback;
    EventCallback eventCallback;
    boost::optional<Version> ownVersion;
    boost::optional<UpdateManifest> offer;  // the last description read
    bool newer = false;
    bool downloaded = false;  // the offer's files arrived and matched

    // Set by Start on the caller's thread, cleared by Finish on the worker.
    std::atomic<bool> running{false};
    // Never reset. The fetch and the download both receive it, so setting it can cut short
    // whichever is under way.
    std::atomic<bool> stopping{false};
    boost::thread worker;

    bool Start(void (Impl::*job)());
    void Finish(Event event);
    void Check();
    void Download();
    bool ReadReady(UpdateManifest& ready);
};

bool Updater::Impl::Start(void (Impl::*job)())
{
    // A call on the worker's own thread is refused as well, because the join below would make the
    // thread wait for itself.
    if (running || boost::this_thread::get_id() == worker.get_id())
        return false;
    // The earlier job has handed over its results; at most its last event is still on the way.
    if (worker.joinable())
        worker.join();
    // Must come before the thread is created. A job that ended at once would otherwise have its
    // false overwritten, and every later start would be refused.
    running = true;
    worker = boost::thread([this, job] { (this->*job)(); });
    return true;
}

// The job is over before its event is sent, so the event's handler may start the next one.
void Updater::Impl::Finish(Event event)
{
    // The callback is copied under the lock but called without it, so a handler can use methods
    // that take this same non-recursive mutex.
    EventCallback callback;
    {
        std::lock_guard<std::mutex> lock(mutex);
        callback = eventCallback;
    }
    running = false;
    if (!stopping && callback)
        callback(event);
}

void Updater::Impl::Check()
{
    UpdateManifest manifest;
    // The fetch runs without the lock, so the getters do not wait for the network.
    const bool read = FetchUpdateManifest(WithSlash(params.baseAddress), stopping, manifest);
    bool known;
    {
        std::lock_guard<std::mutex> lock(mutex);
        known = ownVersion.has_value();
        offer = read ? boost::make_optional(manifest) : boost::none;
        // An equal version is not newer: 1.12.126 offered to 1.12.126 gives false. The test of
        // known comes first because an empty ownVersion must not be dereferenced.
        newer = read && known && manifest.version > *ownVersion;
        // Files fetched for an earlier description say nothing about this one.
        downloaded = false;
    }
    // Without its own version the program cannot tell an update from an older release.
    Finish(read && known ? CheckFinished : CheckFailed);
}

void Updater::Impl::Download()
{
    // A copy, so the long download works on a fixed list without holding the mutex.
    boost::optional<UpdateManifest> wanted;
    DownloadCallback callback;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (newer)
            wanted = offer;
        // Cleared before any file is touched, so CopyUpdateInfo refuses to write a record while
        // the download is running.
        downloaded = false;
        callback = downloadCallback;
    }
    // Without a newer offer the job fails at once, and the download callback is not called.
    if (!wanted) {
        Finish(DownloadFailed);
        return;
    }
    UpdateDownload download(WithSlash(params.baseAddress), params.downloadFolder, callback,
                            stopping);
    const bool arrived = download.Run(wanted->files);
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The result counts only for the description that was actually downloaded.
        downloaded = arrived && offer == wanted;
    }
    Finish(arrived ? DownloadFinished : DownloadFailed);
}

// The record parses, describes a version above ours, and every file it lists is in the download
// folder as listed.
bool Updater::Impl::ReadReady(UpdateManifest& ready)
{
    // The tests run in this order and stop at the first failure, with the comparison of the files
    // last. A late failure can leave ready already filled, so callers may use it only after true.
    std::string bytes;
    boost::optional<Version> own;
    {
        std::lock_guard<std::mutex> lock(mutex);
        own = ownVersion;
    }
    return own && UpdateFolder::ReadSmallFile(params.readyFile, kMaxRecordBytes, bytes) &&
           UpdateRecord::Read(bytes, ready) && ready.version > *own &&
           UpdateFolder::AllMatch(params.downloadFolder, ready.files);
}

// Leaves m_impl null, which is why the calls below test it first.
Updater::Updater() = default;

Updater::Updater(const UpdaterParams& params)
    : m_params(params), m_impl(std::make_unique<Impl>(m_params))
{}

Updater::~Updater()
{
    if (!m_impl)
        return;
    // Must precede the join: it asks the job to stop and keeps Finish from calling the handler.
    // The join then blocks until the job has returned.
    m_impl->stopping = true;
    if (m_impl->worker.joinable())
        m_impl->worker.join();
}

void Updater::SetOwnVersion(const Version& version)
{
    if (!m_impl)
        return;
    // Does not recompute newer. After a check, IsUpdateAvailable keeps its answer until the next
    // check compares again.
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->ownVersion = version;
}

void Updater::SetDownloadCallback(DownloadCallback callback)
{
    if (!m_impl)
        return;
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->downloadCallback = std::move(callback);
}

void Updater::SetEventCallback(EventCallback callback)
{
    if (!m_impl)
        return;
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->eventCallback = std::move(callback);
}

bool Updater::IsReadyToInstallUpdates()
{
    // Reads the record and compares the files on the calling thread each time; no earlier answer
    // is kept.
    UpdateManifest ready;
    return m_impl && m_impl->ReadReady(ready);
}

// Verifies first, then writes the script, makes the installers executable and starts the updater.
// Once the script is saved, each failure path deletes it again, so no instructions remain for an
// update that was not handed over.
bool Updater::InstallUpdates()
{
    UpdateScript script;
    if (!m_impl || !m_impl->ReadReady(script.update))
        return false;
    script.downloadFolder = m_params.downloadFolder;
    script.programFolder = m_params.programFolder;
    script.programName = m_params.programName;
    script.processId = Process::GetCurrentPid();
    const std::string text = UpdateScriptText(script);
    const std::wstring scriptPath = m_params.programFolder + kScriptName;
    // Empty text means that a path has no UTF-8 form; nothing has been written at this point.
    if (text.empty() || !UpdateFolder::SaveAtomically(scriptPath, text))
        return false;
    for (const UpdateFile& file : script.update.files) {
        if (!UpdateFolder::MakeOwnerExecutable(m_params.downloadFolder +
                                               String::Utf8ToWide(file.name))) {
            Dir::DeleteFileW(scriptPath);
            return false;
        }
    }
    Process updater;
    // The path is passed as one list element, so blanks or quotes in the folder name need no
    // quoting. On success the script stays, since the updater has yet to read it.
    if (updater.Run(std::vector<std::wstring>{m_params.programFolder + m_params.updaterName}))
        return true;
    Dir::DeleteFileW(scriptPath);
    return false;
}

void Updater::CleanUp()
{
    if (!m_impl)
        return;
    UpdateFolder::RemoveFiles(m_params.downloadFolder);
    Dir::DeleteDir(m_params.downloadFolder);
    Dir::DeleteFileW(m_params.readyFile);
    Dir::DeleteFileW(m_params.programFolder + kScriptName);
}

void Updater::AsyncCheckUpdates()
{
    // Start's answer is dropped: an ignored call sends no event of its own.
    if (m_impl)
        m_impl->Start(&Impl::Check);
}

bool Updater::IsUpdateAvailable()
{
    if (!m_impl)
        return false;
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->newer;
}

bool Updater::GetUpdateDesc(UpdateDesc& desc)
{
    if (!m_impl)
        return false;
    // Describes the last offer read even when it is not newer; after a failed check there is none.
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    if (!m_impl->offer)
        return false;
    desc.version = m_impl->offer->version;
    desc.name = m_impl->offer->name;
    desc.info = m_impl->offer->info;
    return true;
}

int Updater::GetUpdateFilesCount()
{
    if (!m_impl)
        return 0;
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->offer ? static_cast<int>(m_impl->offer->files.size()) : 0;
}

void Updater::AsyncDownloadUpdates()
{
    if (m_impl)
        m_impl->Start(&Impl::Download);
}

bool Updater::CopyUpdateInfo()
{
    if (!m_impl)
        return false;
    // The lock is held during the save, so the offer cannot change between the test and the
    // writing of its record.
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->downloaded && m_impl->offer &&
           UpdateFolder::SaveAtomically(m_params.readyFile, UpdateRecord::Write(*m_impl->offer));
}
