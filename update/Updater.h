#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/Version.h"
#include "download/DownloadTaskInfo.h"

// Where an update comes from and goes to. All folders end with "/".
struct UpdaterParams
{
    std::wstring programFolder;   // the installed program's folder
    std::wstring programName;     // its file name, "Brenvolt"
    std::wstring downloadFolder;  // where the update's files are downloaded to
    std::wstring baseAddress;     // the update site: "manifest.xml" and each file lie below it
    std::wstring readyFile;       // the record of a verified download, "Updater.bin"
    std::wstring updaterName;     // the updater program's file name, in the program folder
};

// What the site offers: its version, its name and a page about it.
struct UpdateDesc
{
    Version version;
    std::wstring name;  // shown in the notification
    std::wstring info;  // an http(s) address, or empty
};

// Checks the update site for a newer version than the running program's, downloads and
// verifies its files, and hands them to the updater program at exit.
//
// One background thread runs a check or a download at a time; a call to start one while
// another runs is ignored. Both callbacks are called on that thread. The destructor cancels
// what runs and joins the thread; once it has begun, no callback is started any more. The
// other calls are made from one thread (the GUI's). A job's event is sent after the job has
// ended, so the event's handler may start the next one.
//
// The site is reached by "https://" only, or by "http://" on this machine; redirects keep to
// the same rule. Life of an update: checked (the description is kept) -> downloaded (every file
// in the download folder, checked) -> ready (CopyUpdateInfo wrote the record of UpdateRecord.h)
// -> installing (InstallUpdates checked every file again, wrote "Update.xml" beside the program
// and started the updater). A download that failed or is not checked is never ready.
//
// Every call is virtual so that the program's tests can put a scripted double in its place.
class Updater
{
public:
    enum Event
    {
        CheckFinished = 0,
        CheckFailed = 1,
        DownloadFinished = 2,  // every file arrived and matched its size and SHA-256
        DownloadFailed = 3     // failed or cancelled; the files are gone
    };
    // The download callback's states beyond DownloadTaskInfo's: a failure other than saving,
    // with its text in message.
    static constexpr int DownloadError = 1;

    // Called per file with state Connected (the listed size in total), Receiving (bytes
    // received, rising) and Finished (the file arrived and matched its size and SHA-256) of
    // DownloadTaskInfo; once on a failure with SaveFailed (a file could not be saved) or
    // DownloadError (any other, with its text in message). The answer
    // steers the download: 1 go on, 0 wait and ask again, -1 abort.
    typedef std::function<int(const DownloadTaskInfo&)> DownloadCallback;
    typedef std::function<void(Event)> EventCallback;

    explicit Updater(const UpdaterParams& params);
    virtual ~Updater();
    Updater(const Updater&) = delete;
    Updater& operator=(const Updater&) = delete;

    virtual void SetDownloadCallback(DownloadCallback callback);
    virtual void SetEventCallback(EventCallback callback);

    // A verified download waits to be installed.
    virtual bool IsReadyToInstallUpdates();
    // Verifies the ready download again, writes "Update.xml" for the updater and starts it;
    // true once it runs (the program must then quit).
    virtual bool InstallUpdates();
    // Removes downloads and records that no longer serve.
    virtual void CleanUp();

    // Fetches the site's description; reports CheckFinished or CheckFailed.
    virtual void AsyncCheckUpdates();
    // After CheckFinished: the site offers a version newer than the running program's.
    virtual bool IsUpdateAvailable();
    virtual bool GetUpdateDesc(UpdateDesc& desc);
    virtual int GetUpdateFilesCount();
    // Downloads and verifies every file; reports through the download callback, then
    // DownloadFinished or DownloadFailed.
    virtual void AsyncDownloadUpdates();
    // After DownloadFinished: stores the record that makes the download ready; false when the
    // folder refuses it.
    virtual bool CopyUpdateInfo();

    const UpdaterParams& GetParams() const { return m_params; }
    // The version a check and a ready download are compared with: by default the running
    // program's version record; without one nothing is offered and nothing is ready.
    void SetOwnVersion(const Version& version);

protected:
    // For test doubles: no parameters, and nothing ever starts.
    Updater();

private:
    struct Impl;
    UpdaterParams m_params;
    std::unique_ptr<Impl> m_impl;
};
