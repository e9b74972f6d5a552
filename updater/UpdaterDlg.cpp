/*
 * Builds the progress window and moves it along as reports come in from the worker thread. Showing
 * the dialog queues Start, which either launches the worker through the session or ends the dialog
 * with -1. From then on the step bar, the status text and the result of exec change only in
 * OnReport, which runs on the GUI thread while the worker waits for it to return.
 */
#include "updater/UpdaterDlg.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "baseui/UiScale.h"
#include "updater/InstallSteps.h"
#include "updater/UpdateSession.h"
#include "updater/UpdaterMessage.h"

namespace {

// The controls' ids, which become their object names.
const char* const STATUS_ID = "1002";
const char* const STEP_PROGRESS_ID = "1000";
const char* const TOTAL_LABEL_ID = "1006";
const char* const TOTAL_PROGRESS_ID = "1001";
const char* const CANCEL_ID = "2";
// In pixels of the classic dialog font.
const int CLASSIC_MINIMUM_WIDTH = 380;

// Hands the widget back in its own type, so a caller can keep it or go on calling it, as with
// setValue(0) below.
template <typename Widget>
Widget* Add(QVBoxLayout* layout, Widget* widget, const char* id)
{
    widget->setObjectName(QString::fromLatin1(id));
    layout->addWidget(widget);
    return widget;
}

}  // namespace

UpdaterDlg::UpdaterDlg(UpdateSession& session, QWidget* parent)
    : QDialog(parent), m_session(session)
{
    setWindowTitle(QString::fromUtf8(UpdaterMessage::TITLE));
    setWindowIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    auto* layout = new QVBoxLayout(this);
    m_status = Add(layout, new QLabel(this), STATUS_ID);
    m_progress = Add(layout, new QProgressBar(this), STEP_PROGRESS_ID);
    Add(layout, new QLabel(tr("Total Progress"), this), TOTAL_LABEL_ID);
    Add(layout, new QProgressBar(this), TOTAL_PROGRESS_ID)->setValue(0);
    auto* cancel = new QPushButton(tr("&Cancel"), this);
    cancel->setObjectName(QString::fromLatin1(CANCEL_ID));
    // In a dialog a push button is auto-default, so Enter would press it.
    cancel->setAutoDefault(false);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
    m_progress->setTextVisible(false);
    setMinimumWidth(UiScale::Pixels(CLASSIC_MINIMUM_WIDTH, this));
}

void UpdaterDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window that is hidden and shown again gets another show event; the flag keeps that from
    // queuing a second start.
    if (m_started)
        return;
    m_started = true;
    // Queued, so that Start runs from the event loop after the show is complete; a direct call
    // could open the error box or end the dialog in the middle of being shown.
    QMetaObject::invokeMethod(this, &UpdaterDlg::Start, Qt::QueuedConnection);
}

void UpdaterDlg::Start()
{
    if (m_session.GetDescription().IsLoaded()) {
        m_session.StartWorker(this);
        return;
    }
    UpdaterMessage::ShowError(this, QString::fromUtf8(UpdaterMessage::FAILED));
    done(-1);
}

void UpdaterDlg::OnReport(InstallReport report, int value)
{
    switch (report) {
        case InstallReport::Failed:
            // The worker's emit blocks until this slot returns, so it stays held while the box is
            // open.
            UpdaterMessage::ShowError(this, QString::fromUtf8(UpdaterMessage::FAILED));
            done(-1);
            break;
        case InstallReport::Started:
            // A range of 0..0 would show a busy bar; with no installers the bar simply fills.
            m_progress->setRange(0, value > 0 ? value : 1);
            m_progress->setValue(0);
            m_status->setText(QString::fromUtf8(UpdaterMessage::INSTALLING));
            break;
        case InstallReport::AllDone:
            m_progress->setValue(m_progress->maximum());
            done(0);
            break;
        case InstallReport::InstallerDone:
            // With two installers the range is 0..2 and the bar is full after the second of these
            // reports.
            m_progress->setValue(m_progress->value() + 1);
            break;
        case InstallReport::Skipped:
            done(-2);
            break;
        case InstallReport::InstallerStarts:
            break;
    }
}
