#include "updater/UpdaterDlg.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "updater/InstallSteps.h"
#include "updater/UpdateSession.h"
#include "updater/UpdaterMessage.h"

namespace {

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
    m_status = Add(layout, new QLabel(this), "1002");
    m_progress = Add(layout, new QProgressBar(this), "1000");
    Add(layout, new QLabel(tr("Total Progress"), this), "1006");
    Add(layout, new QProgressBar(this), "1001")->setValue(0);
    auto* cancel = new QPushButton(tr("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("2"));
    cancel->setAutoDefault(false);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
    m_progress->setTextVisible(false);
    setMinimumWidth(380);
}

void UpdaterDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_started)
        return;
    m_started = true;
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

void UpdaterDlg::OnReport(int code, int value)
{
    switch (static_cast<InstallReport>(code)) {
        case InstallReport::Failed:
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
            m_progress->setValue(m_progress->value() + 1);
            break;
        case InstallReport::Skipped:
            done(-2);
            break;
        case InstallReport::InstallerStarts:
            break;
    }
}
