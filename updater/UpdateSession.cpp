#include "updater/UpdateSession.h"

#include <QEventLoop>
#include <QThread>

#include "updater/InstallSteps.h"
#include "updater/UpdaterDlg.h"

UpdateSession::UpdateSession(std::wstring updaterFolder, int callerWaitMs)
    : m_description(std::make_unique<UpdateDescription>(std::move(updaterFolder))),
      m_callerWaitMs(callerWaitMs)
{}

UpdateSession::~UpdateSession()
{
    if (!m_worker)
        return;
    if (!m_worker->isFinished()) {
        // A blocking report may still be on its way: serve it rather than wait on the worker.
        QEventLoop loop;
        QObject::connect(m_worker, &QThread::finished, &loop, &QEventLoop::quit);
        if (!m_worker->isFinished())
            loop.exec();
    }
    m_worker->wait();
    delete m_worker;
}

void UpdateSession::StartWorker(UpdaterDlg* dialog)
{
    if (m_worker)
        return;
    QObject::connect(&m_reporter, &InstallWorker::Report, dialog, &UpdaterDlg::OnReport,
                     Qt::BlockingQueuedConnection);
    m_worker = QThread::create([this] {
        RunInstallSteps(*m_description, m_callerWaitMs, [this](InstallReport code, int value) {
            emit m_reporter.Report(static_cast<int>(code), value);
        });
    });
    m_worker->start();
}
