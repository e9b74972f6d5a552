#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include <boost/signals2/connection.hpp>

#include <QPointer>

#include "app/shell/update/UpdateHandoffI.h"
#include "app/shell/update/UpdateProgress.h"
#include "core/Time.h"
#include "update/Updater.h"

class ProgressDlg;
class ProgressRecord;

// The program's update service, one per process: it wraps the update library's Updater, runs
// the start hand-off (install a ready update, else clean up and check when due), the manual
// check (Help, 33105) and the exit handler (AppExit stage 1: install a ready update, else clean
// up; then the service ends).
//
// The library reports on its own thread. Its events go into a queue under the mutex, each with
// one connection to the late frame tick, and the GUI thread handles them there: the offer, the
// progress dialog, the restart question and every message box. Its download reports go only
// into shared records (UpdateProgress, the progress dialog's ProgressRecord); a failure is kept
// there and shown when the download's failure event arrives. The service owns the Updater,
// whose destructor cancels and joins its thread, so that nothing runs once the service is gone.
// GUI thread only, but for the two callbacks.
class UpdaterUI : public UpdateHandoffI
{
public:
    typedef std::function<std::unique_ptr<Updater>(const UpdaterParams&)> Factory;

    // Internal events beside the library's.
    static constexpr int DownloadStarted = 4;

    struct Parts
    {
        Factory factory;            // the update library when empty
        std::function<Time()> now;  // the wall clock (Time::GetCurTime) when empty
    };

    // The process's service, made on the first call (later calls return it as it is).
    static UpdaterUI& Create(Parts parts = Parts());
    // Null before Create and once ended.
    static UpdaterUI* Get();
    // Ends the service: its progress dialog closes and the Updater is destroyed. Inside one of
    // the service's own handlers the end waits until the handler returns.
    static void Destroy();
    // The exit handler: at stage 1 the service installs or cleans up, drops every later event
    // and ends. Other stages do nothing.
    static void OnAppExit(int stage);

    // The parameters for this installation; baseAddress is empty when no site is set.
    static UpdaterParams MakeParams();

    bool InstallReadyUpdate() override;
    void CleanUp() override;
    void StartCheckIfDue() override;
    // The manual check: after a declined restart it asks again; otherwise it forgets the
    // "later" and checks.
    void CheckNow();

    Updater& GetUpdater() { return *m_updater; }
    bool IsPostponed() const { return m_postponed; }
    ProgressDlg* GetProgressDlg() const;

    // The library's callbacks (its thread).
    void OnEvent(int event);
    int OnDownload(const DownloadTaskInfo& info);

private:
    explicit UpdaterUI(Parts parts);
    ~UpdaterUI() override;
    UpdaterUI(const UpdaterUI&) = delete;
    UpdaterUI& operator=(const UpdaterUI&) = delete;
    struct Holder;
    static Holder& TheHolder();

    void OnExit();
    void OnTick(boost::signals2::connection& self);
    // Runs work that may open a modal dialog, during which the exit stage may end the service:
    // the end waits for the work, which checks m_ending after each dialog.
    void RunHandler(const std::function<void()>& work);
    std::shared_ptr<ProgressRecord> Record();
    Time Now() const;

    // The handlers of the events (UpdaterUIEvents.cpp).
    void Handle(int event);
    void OnCheckFinished();
    void OnCheckFailed();
    void OnDownloadFinished();
    void OnDownloadFailed();
    void OnDownloadStarted();
    void StartDownload();
    void AskRestart();
    void CloseProgress();

    Parts m_parts;
    const std::wstring m_progressText;
    const bool m_hasSite;

    std::mutex m_mutex;
    // Under the mutex: the events waiting for the tick, whether events are still taken, the
    // record that download reports go into.
    std::deque<int> m_events;
    bool m_closed = false;
    std::shared_ptr<ProgressRecord> m_record;

    std::unique_ptr<Updater> m_updater;
    UpdateProgress m_download;
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_pause{false};
    QPointer<ProgressDlg> m_progress;
    boost::signals2::scoped_connection m_progressAction;
    bool m_postponed = false;
    bool m_manual = false;
    // Handlers running (a modal dialog keeps one open) and an end waiting for them.
    int m_handling = 0;
    bool m_ending = false;
    // The tick connections track it, so that none runs into a service that has ended.
    std::shared_ptr<int> m_token = std::make_shared<int>(0);
};
