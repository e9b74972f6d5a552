/*
 * Builds the options controls, fills them from the stored options and writes each change straight
 * back. A signal from a list or radio button leads to ReadAndApply, which reads all controls into
 * one OptionsSnapshot and applies it. The controls must exist before OnInitDialog fills them, and
 * m_filling mutes their handlers meanwhile. The snapshot read at the end of the filling is what
 * done applies again unless the dialog ends with OK.
 */
#include "app/shell/frame/OptionsGeneralDlg.h"

#include <vector>

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "baseui/DlgButtons.h"
#include "baseui/WidgetIds.h"
#include "commonui/TimeZones.h"
#include "commonui/UnitsDisp.h"

namespace {

// In these three tables the position of a text is its value: it becomes the item data or the
// button id, and is stored as the option. Reordering the texts would change what a stored number
// means.
const char* const kFormats[] = {"Decimal degrees", "Degrees, decimal minutes",
                                "Degrees, minutes, seconds", "UTM-zone, meters, meters"};
const char* const kSigns[] = {"Plus/minus", "N/S/W/E"};
const char* const kModes[] = {"UTC", "From system settings", "Custom:"};

QComboBox* MakeList(QWidget* parent, int id)
{
    auto* list = new QComboBox(parent);
    WidgetIds::SetControlId(list, id);
    list->setEditable(false);
    return list;
}

// Selects the entry whose item data is value; the first when none has it.
void SelectByData(QComboBox& list, int value)
{
    const int index = list.findData(value);
    list.setCurrentIndex(index < 0 ? 0 : index);
}

}  // namespace

OptionsGeneralDlg::OptionsGeneralDlg(QWidget* parent) : TnvDlgBase(IDD, parent) {}

bool OptionsGeneralDlg::BuildControls()
{
    setWindowTitle(QStringLiteral("Options"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildUnits());
    layout->addWidget(BuildTimeZones());
    AddOkCancel(*this, *layout);
    return true;
}

QWidget* OptionsGeneralDlg::BuildUnits()
{
    auto* box = new QGroupBox(QStringLiteral("Units"), this);
    auto* form = new QFormLayout(box);
    m_distance = MakeList(box, ID_DISTANCE);
    m_format = MakeList(box, ID_COORD_FORMAT);
    m_sign = MakeList(box, ID_COORD_SIGN);
    m_sample = new QLabel(box);
    WidgetIds::SetControlId(m_sample, ID_SAMPLE);
    auto* distanceLabel = new QLabel(QStringLiteral("Show &distance in:"), box);
    distanceLabel->setBuddy(m_distance);
    auto* formatLabel = new QLabel(QStringLiteral("Show &coordinates as:"), box);
    formatLabel->setBuddy(m_format);
    form->addRow(distanceLabel, m_distance);
    form->addRow(formatLabel, m_format);
    form->addRow(QString(), m_sign);
    form->addRow(QString(), m_sample);
    // Distance units do not alter the sample line, so this handler only applies.
    const auto apply = [this] {
        if (!m_filling)
            ReadAndApply();
    };
    // Used by the two lists that shape the coordinate text; the sample is redrawn before the
    // options are applied.
    const auto sampleAndApply = [this] {
        if (m_filling)
            return;
        UpdateSample();
        ReadAndApply();
    };
    connect(m_distance, qOverload<int>(&QComboBox::currentIndexChanged), this, apply);
    connect(m_format, qOverload<int>(&QComboBox::currentIndexChanged), this, sampleAndApply);
    connect(m_sign, qOverload<int>(&QComboBox::currentIndexChanged), this, sampleAndApply);
    return box;
}

QWidget* OptionsGeneralDlg::BuildTimeZones()
{
    auto* box = new QGroupBox(QStringLiteral("Time zone"), this);
    auto* grid = new QGridLayout(box);
    m_mode = new QButtonGroup(this);
    // The button id is the mode itself, while the control id counts up from ID_UTC: mode 2 gets
    // 1754 + 2 = 1756, which is ID_CUSTOM. The zone list sits in row 2, beside that button.
    for (int mode = 0; mode < 3; ++mode) {
        auto* radio = new QRadioButton(QString::fromLatin1(kModes[mode]), box);
        WidgetIds::SetControlId(radio, ID_UTC + mode);
        m_mode->addButton(radio, mode);
        grid->addWidget(radio, mode, 0);
    }
    m_zones = MakeList(box, ID_ZONES);
    grid->addWidget(m_zones, 2, 1);
    grid->setColumnStretch(1, 1);
    // idClicked comes from clicks, not from setChecked, so checking a button in code does not
    // apply anything by itself.
    connect(m_mode, &QButtonGroup::idClicked, this, [this] {
        if (!m_filling)
            ReadAndApply();
    });
    connect(m_zones, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        if (!m_filling)
            OnZoneChosen();
    });
    return box;
}

bool OptionsGeneralDlg::OnInitDialog()
{
    TnvDlgBase::OnInitDialog();
    // Clearing a list and adding its first entry both move the current index and so emit signals.
    // Without the flag, half-filled controls would be written to the options.
    m_filling = true;
    FillLists();
    // The handlers were muted during the filling, so the sample has to be set by hand.
    UpdateSample();
    m_filling = false;
    m_snapshot = ReadControls();
    return true;
}

void OptionsGeneralDlg::FillLists()
{
    const OptionsSnapshot current = OptionsSnapshot::Current();
    m_distance->clear();
    for (int system = 0; system < 4; ++system)
        m_distance->addItem(QString::fromStdWString(UnitsDisp::GetUnitNotation(
                                static_cast<UnitsConv::MeasuringSystem>(system))),
                            system);
    SelectByData(*m_distance, current.measuringSystem);
    m_sign->clear();
    for (int sign = 0; sign < 2; ++sign)
        m_sign->addItem(QString::fromLatin1(kSigns[sign]), sign);
    // Any stored value other than 1 shows the first entry, "Plus/minus".
    m_sign->setCurrentIndex(current.coordSignFormat == 1 ? 1 : 0);
    m_format->clear();
    for (int format = 0; format < 4; ++format)
        m_format->addItem(QString::fromLatin1(kFormats[format]), format);
    SelectByData(*m_format, current.coordFormat);
    std::vector<std::wstring> zones;
    TimeZones::GetInstance().GetAllTimeZones(zones);
    m_zones->clear();
    // Entries are added in the order GetAllTimeZones gives them, because customZone is stored as a
    // position in this list. Sorting the box would make it point at another zone.
    for (const std::wstring& zone : zones)
        m_zones->addItem(QString::fromStdWString(zone));
    m_zones->setCurrentIndex(current.timeZone.customZone);
    // The drop-down part is made wider than the closed box, to fit long zone names: a box whose
    // size hint is 100 pixels gets a list of at least 170.
    m_zones->view()->setMinimumWidth(static_cast<int>(m_zones->sizeHint().width() * 1.7));
    if (QAbstractButton* radio = m_mode->button(current.timeZone.method))
        radio->setChecked(true);
}

// Reads format and sign from the item data of the lists, so both must be filled first.
void OptionsGeneralDlg::UpdateSample()
{
    const std::wstring coordinates = UnitsDisp::GetCoordString(
        SAMPLE_LATITUDE, SAMPLE_LONGITUDE,
        static_cast<CoordFormat>(m_format->currentData().toInt()),
        static_cast<CoordSignFormat>(m_sign->currentData().toInt()), ANGLE_DEGREES);
    m_sample->setText(QStringLiteral("Sample: ") + QString::fromStdWString(coordinates));
}

OptionsSnapshot OptionsGeneralDlg::ReadControls() const
{
    OptionsSnapshot snapshot;
    snapshot.measuringSystem = m_distance->currentData().toInt();
    snapshot.coordSignFormat = m_sign->currentData().toInt();
    snapshot.coordFormat = m_format->currentData().toInt();
    snapshot.timeZone.SetMethod(m_mode->checkedId());
    snapshot.timeZone.customZone = m_zones->currentIndex();
    return snapshot;
}

void OptionsGeneralDlg::ReadAndApply()
{
    OptionsSnapshot::Apply(ReadControls());
}

// Choosing a zone implies the custom mode, so its button is checked first; otherwise ReadControls
// would still report the old mode. The check emits no click, hence the explicit apply.
void OptionsGeneralDlg::OnZoneChosen()
{
    if (QAbstractButton* custom = m_mode->button(TimeZoneSettings::SHOW_CHOSEN_ZONE))
        custom->setChecked(true);
    ReadAndApply();
}

void OptionsGeneralDlg::done(int result)
{
    // Only result 1 (QDialog::Accepted) keeps the changes. Any other way out applies the opening
    // values, before the base class ends the dialog.
    if (result != 1)
        OptionsSnapshot::Apply(m_snapshot);
    TnvDlgBase::done(result);
}
