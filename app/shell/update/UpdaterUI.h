#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include <boost/signals2/connection.hpp>

#include "app/shell/update/DownloadProgressLink.h"
#include "app/shell/update/UpdateHandoffI.h"
#include "core/Time.h"
#include "update/Updater.h"

class ProgressDlg;

// The program's update service, one per process: it wraps the update library's Updater, runs
// the start hand-off (install a ready update, else clean up and check when due), the manual
// check (Help > Check for updates) and the exit handler (AppExit::Closing: install a ready
// update, else clean up; then the service ends).
//
// The library reports on its own thread. Its events go into a queue under the mutex, each with
// one connection to the late frame tick, and the GUI thread handles them there: the offer, the
// progress dialog, the restart question and every message box. Its download reports go only
// into shared records (DownloadProgressLink); a failure is kept there and shown when the
// download's failure event arrives. The service owns the Updater,
// whose destructor cancels and joins its thread, so that nothing runs once the service is gone.
// GUI thread only, but for the two callbacks.
class UpdaterUI : public UpdateHandoffI
{
public:
    typedef std::function<std::unique_ptr<Updater>(const UpdaterParams&)> Factory;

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
    // The exit handler: at AppExit::Closing the service installs or cleans up, drops every later
    // event and ends. Other stages do nothing.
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

    // The library's event callback (its thread).
    void OnEvent(Updater::Event event);

private:
    // What the GUI thread handles at a tick: the library's events and the start of a download.
    enum QueuedEvent : int
    {
        CHECK_FINISHED = Updater::CheckFinished,
        CHECK_FAILED = Updater::CheckFailed,
        DOWNLOAD_FINISHED = Updater::DownloadFinished,
        DOWNLOAD_FAILED = Updater::DownloadFailed,
        DOWNLOAD_STARTED
    };

    explicit UpdaterUI(Parts parts);
    ~UpdaterUI() override;
    UpdaterUI(const UpdaterUI&) = delete;
    UpdaterUI& operator=(const UpdaterUI&) = delete;
    struct Holder;
    static Holder& TheHolder();

    void OnExit();
    // Any thread: the event waits for the next tick; nothing once the service is closed.
    void Queue(QueuedEvent event);
    void OnTick(boost::signals2::connection& self);
    // Runs work that may open a modal dialog, during which the exit stage may end the service:
    // the end waits for the work, which checks m_ending after each dialog.
    void RunHandler(const std::function<void()>& work);
    Time Now() const;

    // The handlers of the events.
    void Handle(QueuedEvent event);
    void OnCheckFinished();
    void OnCheckFailed();
    void OnDownloadFinished();
    void OnDownloadFailed();
    void OnDownloadStarted();
    void StartDownload();
    void AskRestart();

    Parts m_parts;
    const bool m_hasSite;

    std::mutex m_mutex;
    // Under the mutex: the events waiting for the tick, whether events are still taken.
    std::deque<QueuedEvent> m_events;
    bool m_closed = false;

    // The library's download reports go into it until the Updater is gone.
    DownloadProgressLink m_download;
    std::unique_ptr<Updater> m_updater;
    bool m_postponed = false;
    bool m_manual = false;
    // Handlers running (a modal dialog keeps one open) and an end waiting for them.
    int m_handling = 0;
    bool m_ending = false;
    // The tick connections track it, so that none runs into a service that has ended.
    std::shared_ptr<int> m_token = std::make_shared<int>(0);
};
