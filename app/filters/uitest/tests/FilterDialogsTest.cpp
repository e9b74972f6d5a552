// The filter dialogs, offscreen: their controls by id, what they show per case and what OK
// gives back.
#include "app/document/model/TimeChecker.h"
#include "app/filters/FSetTimeDlg.h"
#include "app/filters/FShiftTimeDlg.h"
#include "app/filters/FValueDlg.h"
#include "app/filters/FilterResources.h"
#include "app/filters/FilterTimeSetSettings.h"
#include "baseui/WidgetIds.h"
#include "commonui/OptUnits.h"
#include "testsupport/DialogControls.h"
#include "testsupport/SettingsTestEnv.h"
#include "testsupport/UiTest.h"

namespace {

class FilterDialogsTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        // The dialogs are built from registered resources, so these must be there before a test
        // makes one.
        RegisterFilterResources();
    }
};

}  // namespace

TEST_F(FilterDialogsTest, ValueDialogShowsUnitsAndStartsEmpty)
{
    // The measuring system is shared by the process, so it is put back to metric at the end. The
    // switch comes before the dialog is made, whose labels are to show the new units.
    OptUnits::GetInstance().GetMeasuringSystemI()->Set(UnitsConv::FEET_AND_MILES);
    FValueDlg dialog(nullptr);
    // The same dialog object is shown twice. The second pass must find the fields empty and give a
    // single filter again, though the first one typed 50 and confirmed.
    for (int run = 0; run < 2; ++run) {
        // The callback has to be in place before DoModal, which does not return until the dialog
        // is closed; the click on control 1 at its end is what closes it.
        UiTest::WhenModal([&](QWidget* modal) {
            EXPECT_EQ(modal->objectName(), WidgetIds::DialogName(FValueDlg::IDD));
            EXPECT_EQ(modal->windowTitle(), "Filter by Value");
            EXPECT_EQ(UiTest::Text(modal, 1553), "Max. speed (mph):");
            EXPECT_EQ(UiTest::Text(modal, 1551), "Min. distance (ft):");
            EXPECT_EQ(UiTest::Text(modal, 1559), "Max. braking acceleration (ft/s^2):");
            EXPECT_FALSE(UiTest::IsShown(modal, 1554));
            EXPECT_FALSE(UiTest::IsShown(modal, 1555));
            EXPECT_FALSE(UiTest::IsShown(modal, FValueDlg::ID_HINT));
            for (const int id : {1550, 1552, 1556, 1558, 1560}) {
                EXPECT_TRUE(UiTest::IsShown(modal, id)) << id;
                EXPECT_TRUE(UiTest::Text(modal, id).isEmpty()) << id;
            }
            UiTest::SetText(modal, 1552, "50");
            UiTest::Click(modal, 1);
        });
        EXPECT_EQ(dialog.DoModal(), 1);
        const std::vector<ValueFilterRows::Record> filters = dialog.GetFilters();
        // Fields left empty give no filter, so the value typed into 1552 comes back alone, with
        // the condition in the unit shown.
        ASSERT_EQ(filters.size(), 1u);
        EXPECT_EQ(filters[0].condition, L"Speed >50 mph");
    }
    OptUnits::GetInstance().GetMeasuringSystemI()->Set(UnitsConv::METRIC);
}

TEST_F(FilterDialogsTest, SetTimeDialogShowsWhatTheClassNeeds)
{
    struct Case
    {
        int timeClass;
        bool speed;
        bool start;
    };
    // The start is asked for with NONE_TIMED alone, the speed with NONE_TIMED and ENDS_WRONG; the
    // other two classes show neither.
    const Case cases[] = {{TimeChecker::ALL_TIMED, false, false},
                          {TimeChecker::NONE_TIMED, true, true},
                          {TimeChecker::ENDS_WRONG, true, false},
                          {TimeChecker::GAPS_INSIDE, false, false}};
    for (const Case& c : cases) {
        SetTimeRequest request;
        request.timeClass = c.timeClass;
        request.speedText = L"40";
        request.localStart = Time(2023, 4, 5, 6, 7, 0, 0);
        FSetTimeDlg dialog(request, UnitsConv::MPH, nullptr);
        UiTest::WhenModal([&](QWidget* modal) {
            EXPECT_EQ(modal->objectName(), WidgetIds::DialogName(FSetTimeDlg::IDD));
            EXPECT_EQ(modal->windowTitle(), "Adjust Time");
            EXPECT_EQ(UiTest::Text(modal, FSetTimeDlg::ID_TEXT),
                      "Some points of a track do not have valid timestamps.");
            EXPECT_TRUE(UiTest::IsChecked(modal, FSetTimeDlg::ID_MARK));
            EXPECT_EQ(UiTest::IsShown(modal, FSetTimeDlg::ID_SPEED_LABEL), c.speed);
            EXPECT_EQ(UiTest::IsShown(modal, FSetTimeDlg::ID_SPEED), c.speed);
            for (const int id :
                 {FSetTimeDlg::ID_START_LABEL, FSetTimeDlg::ID_DATE, FSetTimeDlg::ID_TIME})
                EXPECT_EQ(UiTest::IsShown(modal, id), c.start) << id;
            // The label, the date and the time are filled in for each class, so these checks hold
            // for hidden controls too.
            EXPECT_EQ(UiTest::Text(modal, FSetTimeDlg::ID_SPEED_LABEL), "Speed (mph):");
            EXPECT_EQ(UiTest::Date(modal, FSetTimeDlg::ID_DATE), QDate(2023, 4, 5));
            EXPECT_EQ(UiTest::Time(modal, FSetTimeDlg::ID_TIME), QTime(6, 7, 0));
            UiTest::Click(modal, FSetTimeDlg::ID_GENERATE);
            UiTest::SetText(modal, FSetTimeDlg::ID_SPEED, "2000");
            UiTest::SetTime(modal, FSetTimeDlg::ID_TIME, QTime(8, 9, 10));
            UiTest::Click(modal, 1);
        });
        ASSERT_EQ(dialog.DoModal(), 1);
        EXPECT_EQ(request.choice, 1);
        // The request gets the text as typed, 2000, while the stored setting is limited: 1000 mph
        // is about 1609 km/h.
        EXPECT_EQ(request.speedText, L"2000");
        EXPECT_EQ(request.localStart, Time(2023, 4, 5, 8, 9, 10, 0));
        // Stored in km/h after limiting to 1000 mph, for the classes that ask it.
        EXPECT_NEAR(FilterTimeSetSettings().speed.Get(),
                    c.speed ? UnitsConv::UnitsToKmh(1000, UnitsConv::MPH) : 0, 1e-9);
        // Without this the value stored for ENDS_WRONG would still be there when GAPS_INSIDE
        // expects 0.
        FilterTimeSetSettings().speed.Set(0);
    }
}

TEST_F(FilterDialogsTest, ShiftDialogRandomizesBetweenTwoAndTenYearsBack)
{
    Time start = Time(2020, 2, 3, 4, 5, 6, 0);
    FShiftTimeDlg dialog(start, nullptr);
    // A fixed seed makes the sequence of random picks repeatable.
    dialog.Seed(27);
    UiTest::WhenModal([&](QWidget* modal) {
        EXPECT_EQ(modal->objectName(), WidgetIds::DialogName(FShiftTimeDlg::IDD));
        EXPECT_EQ(modal->windowTitle(), "Shift Time");
        EXPECT_EQ(UiTest::Date(modal, FShiftTimeDlg::ID_DATE), QDate(2020, 2, 3));
        EXPECT_EQ(UiTest::Time(modal, FShiftTimeDlg::ID_TIME), QTime(4, 5, 6));
        for (int i = 0; i < 20; ++i) {
            UiTest::Click(modal, FShiftTimeDlg::ID_RANDOMIZE);
            const qint64 days =
                UiTest::Date(modal, FShiftTimeDlg::ID_DATE).daysTo(QDate::currentDate());
            EXPECT_GE(days, 2);
            // Ten years of 365 days and three leap days are 3653 days. The distance is counted
            // from today, not from the proposed start in 2020.
            EXPECT_LE(days, 3653);
        }
        // Values entered after the random picks replace them, and start, handed in by the test, is
        // where the dialog writes the result.
        UiTest::SetDate(modal, FShiftTimeDlg::ID_DATE, QDate(2021, 1, 1));
        UiTest::SetTime(modal, FShiftTimeDlg::ID_TIME, QTime(0, 0, 1));
        UiTest::Click(modal, 1);
    });
    ASSERT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(start, Time(2021, 1, 1, 0, 0, 1, 0));
}
