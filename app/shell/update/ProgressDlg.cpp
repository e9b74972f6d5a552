/*
 * Shows a download's progress by polling: reports land in the shared record from their own thread,
 * and a GUI timer copies the latest one into the controls. Whichever way the dialog ends, it
 * passes through done(), where the record's first SetClosing decides who closed it. The owner's
 * Finish claims that first call beforehand, so only a close by the user emits the cancel action.
 * The object is then deleted from the event loop, which is why Open hands out a QPointer.
 */
#include "app/shell/update/ProgressDlg.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/shell/update/ProgressRecord.h"
#include "baseui/UiScale.h"
#include "baseui/WidgetIds.h"
#include "core/String.h"

namespace {

// The bar's and the percent's least widths, in classic pixels.
const int kBarWidth = 260;
const int kPercentWidth = 48;

}  // namespace

std::wstring ProgressPercentText(double percent)
{
    return percent == 0.0 ? L"0%" : String::Ftoa(percent, 1) + L"%";
}

ProgressDlg::ProgressDlg(QWidget* parent)
    : TnvDlgBase(IDD, parent), m_record(std::make_shared<ProgressRecord>())
{
    // Deletion belongs to done(), through deleteLater, so closing the window must not delete the
    // object as well.
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_timer.setInterval(TIMER_MS);
    connect(&m_timer, &QTimer::timeout, this, &ProgressDlg::Refresh);
}

ProgressDlg::~ProgressDlg()
{
    // A parent may delete the dialog without done() having run; reporters that still hold the
    // record are then ignored from here on.
    m_record->SetClosing();
}

QPointer<ProgressDlg> ProgressDlg::Open(QWidget* parent)
{
    QPointer<ProgressDlg> dialog = new ProgressDlg(parent);
    if (!dialog->DoCreate()) {
        delete dialog;
        return nullptr;
    }
    if (parent) {
        dialog->adjustSize();
        // For a parent centred at (500, 400) and a dialog of 300 by 100, whose rect centre is
        // (149, 49), the top left corner goes to (351, 351).
        dialog->move(parent->geometry().center() - dialog->rect().center());
    }
    dialog->show();
    return dialog;
}

bool ProgressDlg::BuildControls()
{
    setWindowTitle(QStringLiteral("Downloading"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    m_text = new QLabel(this);
    WidgetIds::SetControlId(m_text, ID_TEXT);
    layout->addWidget(m_text);
    auto* row = new QHBoxLayout;
    m_bar = new QProgressBar(this);
    WidgetIds::SetControlId(m_bar, ID_BAR);
    m_bar->setTextVisible(false);
    m_bar->setMinimumWidth(UiScale::Pixels(kBarWidth, this));
    row->addWidget(m_bar, 1);
    m_percent = new QLabel(this);
    WidgetIds::SetControlId(m_percent, ID_PERCENT);
    m_percent->setMinimumWidth(UiScale::Pixels(kPercentWidth, this));
    m_percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(m_percent);
    layout->addLayout(row);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    WidgetIds::SetControlId(cancel, 2);
    connect(cancel, &QPushButton::clicked, this, [this] { done(2); });
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
    return true;
}

bool ProgressDlg::OnInitDialog()
{
    if (!TnvDlgBase::OnInitDialog())
        return false;
    m_bar->setRange(0, 10000);
    m_bar->setValue(0);
    m_percent->setText(QStringLiteral("0%"));
    m_timer.start();
    return true;
}

void ProgressDlg::SetProgress(const std::wstring& text, double percent)
{
    m_record->SetProgress(text, percent);
}

void ProgressDlg::Refresh()
{
    const ProgressRecord::Snapshot state = m_record->Get();
    // Both serials start at 0, so the controls keep their first values until a report is stored.
    // Reports between two ticks are skipped; only the latest is shown.
    if (state.serial == m_shownSerial || !m_bar)
        return;
    m_shownSerial = state.serial;
    m_text->setText(QString::fromStdWString(state.text));
    m_percent->setText(QString::fromStdWString(ProgressPercentText(state.percent)));
    const double clamped = std::min(100.0, std::max(0.0, state.percent));
    // The bar counts hundredths of a percent, rounded to nearest: 45.678 gives 4567.8 + 0.5, cut
    // to 4568.
    m_bar->setValue(static_cast<int>(clamped * 100 + 0.5));
}

void ProgressDlg::Finish()
{
    // Taken before done(), whose own SetClosing then returns false, so no cancel is emitted.
    m_record->SetClosing();
    done(1);
}

void ProgressDlg::done(int result)
{
    m_timer.stop();
    const bool byUser = m_record->SetClosing();
    TnvDlgBase::done(result);
    // A second done() gets false from SetClosing, so the action cannot be emitted twice.
    if (byUser)
        m_action(ACTION_CANCEL);
    // Deferred, because callers up the stack, such as the button's click handler, are still
    // running in this object.
    deleteLater();
}
