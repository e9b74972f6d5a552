#include "updater/UpdateSession.h"

#include <QEventLoop>

#include "updater/InstallSteps.h"
#include "updater/UpdaterDlg.h"

UpdateSession::UpdateSession(std::wstring updaterFolder, int callerWaitMs)
    : m_description(std::make_unique<UpdateDescription>(std::move(updaterFolder))),
      m_callerWaitMs(callerWaitMs)
{}

UpdateSession::~UpdateSession()
{
    if (!m_worker.joinable())
        return;
    if (!m_finished) {
        // A blocking report may still be on its way: serve it rather than wait on the worker.
        QEventLoop loop;
        QObject::connect(&m_reporter, &InstallWorker::Finished, &loop, &QEventLoop::quit,
                         Qt::QueuedConnection);
        // The worker sets the flag before it signals, so a signal sent before the connection
        // was made is seen here.
        if (!m_finished)
            loop.exec();
    }
    m_worker.join();
}

void UpdateSession::StartWorker(UpdaterDlg* dialog)
{
    if (m_worker.joinable())
        return;
    QObject::connect(&m_reporter, &InstallWorker::Report, dialog, &UpdaterDlg::OnReport,
                     Qt::BlockingQueuedConnection);
    m_worker = std::thread([this] {
        RunInstallSteps(*m_description, m_callerWaitMs, [this](InstallReport report, int value) {
            emit m_reporter.Report(report, value);
        });
        m_finished = true;
        emit m_reporter.Finished();
    });
}
