/*
 * Lets the user set a new start time by hand or have one drawn at random. The caller's time is
 * shown in the pickers by OnInitDialog and overwritten by done() only when the result is 1. Until
 * then typing and Randomize change nothing but the pickers, so Cancel leaves the caller's time
 * alone.
 */
#include "app/filters/FShiftTimeDlg.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "app/filters/DateTimePickers.h"
#include "app/filters/SetTimeValues.h"
#include "baseui/DlgButtons.h"
#include "baseui/WidgetIds.h"

// The generator starts from the system's random source, so the draws differ between dialogs unless
// Seed is called.
FShiftTimeDlg::FShiftTimeDlg(Time& localStart, QWidget* parent)
    : TnvDlgBase(IDD, parent), m_start(localStart), m_random(std::random_device()())
{}

bool FShiftTimeDlg::BuildControls()
{
    setWindowTitle(QString::fromUtf8("Shift Time"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    DateTimePickers::Make(this, ID_DATE, ID_TIME, m_date, m_time);
    row->addWidget(m_date);
    row->addWidget(m_time);
    auto* randomize = new QPushButton(QString::fromUtf8("&Randomize"), this);
    WidgetIds::SetControlId(randomize, ID_RANDOMIZE);
    // Push buttons in a QDialog are auto-default, so Enter could otherwise press this one instead
    // of OK.
    randomize->setAutoDefault(false);
    row->addWidget(randomize);
    layout->addLayout(row);
    AddOkCancel(*this, *layout);
    connect(randomize, &QPushButton::clicked, this, [this] { Randomize(); });
    return true;
}

bool FShiftTimeDlg::OnInitDialog()
{
    TnvDlgBase::OnInitDialog();
    LoadLayout();
    DateTimePickers::Show(m_start, *m_date, *m_time);
    return true;
}

void FShiftTimeDlg::Randomize()
{
    // The days are converted to seconds for the time span: 3 days are 3 x 86400 = 259200 s. Each
    // press counts back from the current time, so repeated presses do not add up.
    const double days = SetTimeValues::RandomDaysBack(m_random);
    DateTimePickers::Show(Time::GetCurTime() - TimeSpan::FromSeconds(days * Time::SECONDS_PER_DAY),
                          *m_date, *m_time);
}

void FShiftTimeDlg::done(int result)
{
    // Takes whole seconds from the pickers, so even an unchanged start loses its fraction on OK.
    if (result == 1)
        m_start = DateTimePickers::Read(*m_date, *m_time);
    TnvDlgBase::done(result);
}
