#pragma once

#include <QDialog>

#include "updater/InstallSteps.h"

class QLabel;
class QProgressBar;
class UpdateSession;

// The progress dialog shown while the installers run. It ends only through the worker's
// reports: Enter, Escape, Cancel and closing the window do nothing. Its result is 0 when every
// installer succeeded, -1 on a failure (after telling the user), -2 when an installer skipped
// the rest.
class UpdaterDlg : public QDialog
{
    Q_OBJECT
public:
    explicit UpdaterDlg(UpdateSession& session, QWidget* parent = nullptr);

    // A worker's report, handled on the GUI thread.
    void OnReport(InstallReport report, int value);

    void reject() override {}

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Start();

    UpdateSession& m_session;
    QLabel* m_status;
    QProgressBar* m_progress;
    bool m_started = false;
};
