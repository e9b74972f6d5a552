#pragma once

#include <QObject>
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "updater/InstallSteps.h"
#include "updater/UpdateDescription.h"

class UpdaterDlg;

// Reports the worker's steps; lives on the GUI thread but emits from the worker's.
class InstallWorker : public QObject
{
    Q_OBJECT
signals:
    void Report(InstallReport report, int value);
    // The worker has ended its steps and is about to end.
    void Finished();
};

// One run of the updater: the description read at construction and the worker that installs
// it while the progress dialog is open.
//
// The worker reports each step to the dialog and waits until the GUI thread has handled it;
// the GUI thread never waits for the worker. Destroying the session while the worker still
// runs keeps serving the GUI's events until the worker has ended, and only then frees the
// description the worker reads.
class UpdateSession
{
public:
    static constexpr int CALLER_WAIT_MS = 30000;

    UpdateSession(std::wstring updaterFolder, int callerWaitMs = CALLER_WAIT_MS);
    ~UpdateSession();

    UpdateSession(const UpdateSession&) = delete;
    UpdateSession& operator=(const UpdateSession&) = delete;

    const UpdateDescription& GetDescription() const { return *m_description; }
    int GetCallerWaitMs() const { return m_callerWaitMs; }

    // Starts the worker once; its reports go to the dialog's OnReport.
    void StartWorker(UpdaterDlg* dialog);

private:
    std::unique_ptr<UpdateDescription> m_description;
    int m_callerWaitMs;
    InstallWorker m_reporter;
    // A standard thread rather than a QThread: its join is one the thread sanitizer can see.
    std::thread m_worker;
    std::atomic<bool> m_finished{false};
};
