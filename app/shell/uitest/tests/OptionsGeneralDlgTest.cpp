// The options dialog: every change applies at once; Cancel puts back what it found.
#include "app/shell/frame/OptionsGeneralDlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/document/bus/GEventManagerImpl.h"
#include "app/document/bus/GEventTypes.h"
#include "app/shell/shared/ShellIds.h"
#include "app/shell/uitest/tests/ShellFixtures.h"
#include "baseui/CommandBars.h"
#include "commonui/OptUnits.h"
#include "commonui/TimeZones.h"
#include "testsupport/UiTest.h"

namespace {

// Gives the number of unit events since its first call, which also subscribes. The count is never
// reset, so tests compare it with an earlier value, and that earlier call has to come before the
// change they watch.
int UnitEvents()
{
    static int count = 0;
    // A static initializer runs once, so repeated calls do not subscribe again and one event adds
    // just 1.
    static const bool subscribed = [] {
        GEventManagerImpl::Instance().Subscribe(
            MakeEventTypeSet(GEvent::UNIT_OPTIONS), [] { ++count; }, 1);
        return true;
    }();
    (void)subscribed;
    return count;
}

// Two snapshots are equal only if all five settings agree: the measuring system, both coordinate
// choices, and the method and zone of the time setting.
bool operator==(const OptionsSnapshot& a, const OptionsSnapshot& b)
{
    return a.measuringSystem == b.measuringSystem && a.coordSignFormat == b.coordSignFormat &&
           a.coordFormat == b.coordFormat && a.timeZone.method == b.timeZone.method &&
           a.timeZone.customZone == b.timeZone.customZone;
}

}  // namespace

class OptionsGeneralDlgTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The tests pick zones up to index 4, which needs at least five entries in the list.
        if (TimeZones::GetInstance().GetTimeZonesCount() < 5)
            GTEST_SKIP() << "the system lists too few time zones";
        OptUnits& units = OptUnits::GetInstance();
        // Known starting values, set before the dialog is made, because the dialog takes its
        // snapshot from what it finds. They also differ from each value that ChangeEverything
        // picks.
        units.GetMeasuringSystemI()->Set(0);
        units.GetCoordFormatI()->Set(1);
        units.GetCoordSignFormatI()->Set(1);
        // A zone is chosen first and UTC set after it. The later call decides the method, so each
        // test starts under UTC.
        TimeZones::GetInstance().SetTZSettings(
            TimeZoneSettings(TimeZoneSettings::SHOW_CHOSEN_ZONE, 2));
        TimeZones::GetInstance().SetTZSettings(TimeZoneSettings(TimeZoneSettings::SHOW_UTC, -1));
        dialog = std::make_unique<OptionsGeneralDlg>(nullptr);
        ASSERT_TRUE(dialog->DoCreate());
        dialog->show();
    }

    template <class T>
    T* Control(int id)
    {
        // The controls carry their numeric id as object name. A wrong id or a wrong type gives
        // null, which the callers do not check.
        return dialog->findChild<T*>(QString::number(id));
    }
    QString Sample() { return Control<QLabel>(OptionsGeneralDlg::ID_SAMPLE)->text(); }

    // Changes all five values.
    void ChangeEverything()
    {
        // A combo box signals only when its index really changes: here 0 to 2, 1 to 2 and 1 to 0.
        // The fifth value, the time zone method, has no line of its own, as picking a zone
        // switches it.
        Control<QComboBox>(OptionsGeneralDlg::ID_DISTANCE)->setCurrentIndex(2);
        Control<QComboBox>(OptionsGeneralDlg::ID_COORD_FORMAT)->setCurrentIndex(2);
        Control<QComboBox>(OptionsGeneralDlg::ID_COORD_SIGN)->setCurrentIndex(0);
        Control<QComboBox>(OptionsGeneralDlg::ID_ZONES)->setCurrentIndex(4);
    }

    // Held by pointer so that a test can destroy it before it works with another dialog.
    std::unique_ptr<OptionsGeneralDlg> dialog;
};

TEST_F(OptionsGeneralDlgTest, ShowsTheSettingsAndAFormatChangeAppliesAtOnce)
{
    // The minutes are the decimal part times 60: 38.89037 degrees give 0.89037 * 60 = 53.4222. The
    // same latitude shows as plain degrees at the end of this test.
    EXPECT_EQ(Sample(), QString::fromUtf8("Sample: 38°53.4222'N, 77°01.9175'W"));
    EXPECT_EQ(Control<QComboBox>(OptionsGeneralDlg::ID_COORD_FORMAT)->currentText(),
              "Degrees, decimal minutes");
    EXPECT_EQ(Control<QComboBox>(OptionsGeneralDlg::ID_COORD_SIGN)->currentText(), "N/S/W/E");
    EXPECT_EQ(Control<QComboBox>(OptionsGeneralDlg::ID_DISTANCE)->count(), 4);
    EXPECT_TRUE(Control<QRadioButton>(OptionsGeneralDlg::ID_UTC)->isChecked());
    std::vector<std::wstring> zones;
    TimeZones::GetInstance().GetAllTimeZones(zones);
    EXPECT_EQ(Control<QComboBox>(OptionsGeneralDlg::ID_ZONES)->count(),
              static_cast<int>(zones.size()));

    // Called before the change, both to subscribe and to have a base. One change of format must
    // then add exactly one event.
    const int events = UnitEvents();
    Control<QComboBox>(OptionsGeneralDlg::ID_COORD_FORMAT)->setCurrentIndex(0);
    EXPECT_EQ(UnitEvents(), events + 1);
    EXPECT_EQ(OptUnits::GetInstance().GetCoordFormat(), COORD_DECIMAL_DEGREES);
    EXPECT_TRUE(Sample().startsWith("Sample: 38.89037")) << Sample().toStdString();
}

TEST_F(OptionsGeneralDlgTest, PickingAZoneUnderUtcSwitchesToCustom)
{
    const int events = UnitEvents();
    Control<QComboBox>(OptionsGeneralDlg::ID_ZONES)->setCurrentIndex(3);
    EXPECT_TRUE(Control<QRadioButton>(OptionsGeneralDlg::ID_CUSTOM)->isChecked());
    const TimeZoneSettings settings = TimeZones::GetInstance().GetTZSettings();
    EXPECT_EQ(settings.method, TimeZoneSettings::SHOW_CHOSEN_ZONE);
    EXPECT_EQ(settings.customZone, 3);
    // The method and the zone both change with this pick, but they are announced together in a
    // single event.
    EXPECT_EQ(UnitEvents(), events + 1) << "the panes hear of the new zone";
}

TEST_F(OptionsGeneralDlgTest, CancelRestoresAllFiveValuesAndOkKeepsThem)
{
    const OptionsSnapshot before = OptionsSnapshot::Current();
    // The dialog took its snapshot when it was created, so it must match the settings as long as
    // nothing was touched.
    EXPECT_TRUE(dialog->GetSnapshot() == before);
    ChangeEverything();
    const OptionsSnapshot changed = OptionsSnapshot::Current();
    EXPECT_EQ(changed.measuringSystem, 2);
    EXPECT_EQ(changed.coordFormat, 2);
    EXPECT_EQ(changed.coordSignFormat, 0);
    EXPECT_EQ(changed.timeZone.method, TimeZoneSettings::SHOW_CHOSEN_ZONE);
    EXPECT_EQ(changed.timeZone.customZone, 4);
    // Result 2 is Cancel and 1 is OK. The changes had already been applied, so Cancel has to write
    // the old values back.
    dialog->EndDialog(2);
    EXPECT_TRUE(OptionsSnapshot::Current() == before);

    // This dialog starts from the restored values, so a 3 found after OK can only come from the
    // changes made in it.
    OptionsGeneralDlg again(nullptr);
    ASSERT_TRUE(again.DoCreate());
    dialog.reset();
    for (int id : {OptionsGeneralDlg::ID_DISTANCE, OptionsGeneralDlg::ID_COORD_FORMAT})
        again.findChild<QComboBox*>(QString::number(id))->setCurrentIndex(3);
    again.EndDialog(1);
    EXPECT_EQ(OptionsSnapshot::Current().measuringSystem, 3);
    EXPECT_EQ(OptionsSnapshot::Current().coordFormat, 3);
}

TEST_F(OptionsGeneralDlgTest, OptionsCommandOpensTheDialogModally)
{
    dialog.reset();
    std::unique_ptr<MainFrame> frame = Start();
    QString title;
    // Set up before the command, because the command does not return until the modal dialog is
    // closed. The callback does the work from inside that loop.
    UiTest::WhenModal([&](QWidget* modal) {
        title = modal->windowTitle();
        UiTest::Control<QComboBox>(modal, OptionsGeneralDlg::ID_COORD_FORMAT)->setCurrentIndex(3);
        // The button named "2" is Cancel, the same number that EndDialog takes.
        modal->findChild<QPushButton*>("2")->click();
    });
    frame->GetCommandBars()->Execute(ShellId::CMD_OPTIONS);
    EXPECT_EQ(title, "Options");
    EXPECT_EQ(OptUnits::GetInstance().GetCoordFormatI()->Get(), 1) << "Cancel put it back";
}
