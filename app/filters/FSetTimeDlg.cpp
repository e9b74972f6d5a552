/*
 * Asks what to do about points without valid timestamps and carries the answer in the caller's
 * request. BuildControls creates every control, OnInitDialog fills them from the request and hides
 * those the time class does not need, and done() writes them back when the result is 1. The
 * controls have to be built first, because the other two use the stored pointers unchecked. The
 * speed takes a second path, into the settings, so that it outlasts the request.
 */
#include "app/filters/FSetTimeDlg.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "app/document/model/TimeChecker.h"
#include "app/filters/DateTimePickers.h"
#include "app/filters/FilterTimeSetSettings.h"
#include "baseui/DlgButtons.h"
#include "baseui/WidgetIds.h"
#include "commonui/UnitsDisp.h"

namespace {

QRadioButton* Radio(QWidget* parent, const char* text, int id)
{
    auto* radio = new QRadioButton(QString::fromUtf8(text), parent);
    WidgetIds::SetControlId(radio, id);
    return radio;
}

QLabel* Label(QWidget* parent, const char* text, int id)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    WidgetIds::SetControlId(label, id);
    return label;
}

// Used both to show the speed field and to store its value, so the two cannot disagree about when
// a speed was asked for.
bool AsksSpeed(int timeClass)
{
    return timeClass == TimeChecker::NONE_TIMED || timeClass == TimeChecker::ENDS_WRONG;
}

}  // namespace

FSetTimeDlg::FSetTimeDlg(SetTimeRequest& request, UnitsConv::SpeedUnits units, QWidget* parent)
    : TnvDlgBase(IDD, parent), m_request(request), m_units(units)
{}

bool FSetTimeDlg::BuildControls()
{
    setWindowTitle(QString::fromUtf8("Adjust Time"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label(this, "Some points of a track do not have valid timestamps.", ID_TEXT));
    m_choice = new QButtonGroup(this);
    // The ids 0 and 1 given to the group are the values of the request's choice, which lets done()
    // read the answer from checkedId().
    m_choice->addButton(Radio(this, "Mark wrong points as filtered", ID_MARK), 0);
    m_choice->addButton(Radio(this, "Automatically generate timestamps", ID_GENERATE), 1);
    for (QAbstractButton* radio : m_choice->buttons())
        layout->addWidget(radio);
    auto* speedRow = new QHBoxLayout;
    m_speedLabel = Label(this, "Speed (km/h):", ID_SPEED_LABEL);
    m_speed = new QLineEdit(this);
    WidgetIds::SetControlId(m_speed, ID_SPEED);
    speedRow->addWidget(m_speedLabel);
    speedRow->addWidget(m_speed);
    layout->addLayout(speedRow);
    m_startLabel = Label(this, "Timestamp of the first track point:", ID_START_LABEL);
    layout->addWidget(m_startLabel);
    auto* startRow = new QHBoxLayout;
    DateTimePickers::Make(this, ID_DATE, ID_TIME, m_date, m_time);
    startRow->addWidget(m_date);
    startRow->addWidget(m_time);
    layout->addLayout(startRow);
    AddOkCancel(*this, *layout);
    return true;
}

bool FSetTimeDlg::OnInitDialog()
{
    TnvDlgBase::OnInitDialog();
    LoadLayout();
    const int timeClass = m_request.timeClass;
    // Any choice other than 1 selects marking, so one of the two buttons is checked from the
    // start.
    m_choice->button(m_request.choice == 1 ? 1 : 0)->setChecked(true);
    QString speedLabel = m_speedLabel->text();
    // Puts the display unit between the brackets. In "Speed (km/h):" they stand at 6 and 11, so
    // the 4 characters from 7 are replaced. The brackets stay, so this works again at the next
    // showing; a text without them is left alone.
    const int open = speedLabel.indexOf('('), close = speedLabel.indexOf(')');
    if (open >= 0 && close > open)
        speedLabel.replace(open + 1, close - open - 1,
                           QString::fromStdWString(UnitsDisp::GetUnitNotation(m_units)));
    m_speedLabel->setText(speedLabel);
    m_speed->setText(QString::fromStdWString(m_request.speedText));
    m_speedLabel->setVisible(AsksSpeed(timeClass));
    m_speed->setVisible(AsksSpeed(timeClass));
    const bool asksStart = timeClass == TimeChecker::NONE_TIMED;
    // The casts give the list a single element type, without which the loop would not compile.
    for (QWidget* widget : {static_cast<QWidget*>(m_startLabel), static_cast<QWidget*>(m_date),
                            static_cast<QWidget*>(m_time)})
        widget->setVisible(asksStart);
    // Filled even when hidden, because done() reads both pickers whatever the time class.
    DateTimePickers::Show(m_request.localStart, *m_date, *m_time);
    return true;
}

void FSetTimeDlg::done(int result)
{
    if (result == 1) {
        // With no button checked checkedId() is -1, which counts as marking.
        m_request.choice = m_choice->checkedId() == 1 ? 1 : 0;
        m_request.speedText = m_speed->text().toStdWString();
        m_request.localStart = DateTimePickers::Read(*m_date, *m_time);
        // The request gets the text as typed, the settings the value SpeedToStore makes of it. A
        // hidden field is not stored, so a speed the user never saw does not replace the setting.
        if (AsksSpeed(m_request.timeClass))
            FilterTimeSetSettings().speed.Set(
                SetTimeValues::SpeedToStore(m_request.speedText, m_units));
    }
    // Comes last, once the answers have been taken from the controls, and also runs for a
    // cancelled dialog.
    TnvDlgBase::done(result);
}
