// The filter dialogs, offscreen: their controls by id, what they show per case and what OK
// gives back.
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

#include "app/document/TimeChecker.h"
#include "app/filters/FSetTimeDlg.h"
#include "app/filters/FShiftTimeDlg.h"
#include "app/filters/FValueDlg.h"
#include "app/filters/FilterResources.h"
#include "app/filters/FilterTimeSetSettings.h"
#include "commonui/OptUnits.h"
#include "testsupport/SettingsTestEnv.h"
#include "testsupport/UiTest.h"

namespace {

class FilterDialogsTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        RegisterFilterResources();
    }

    static bool Shown(QWidget* dialog, const char* id)
    {
        QWidget* control = dialog->findChild<QWidget*>(id);
        return control && control->isVisible();
    }
};

}  // namespace

TEST_F(FilterDialogsTest, ValueDialogShowsUnitsAndStartsEmpty)
{
    OptUnits::GetInstance().GetMeasuringSystemI()->Set(UnitsConv::FEET_AND_MILES);
    FValueDlg dialog(nullptr);
    for (int run = 0; run < 2; ++run) {
        UiTest::WhenModal([&](QWidget* modal) {
            EXPECT_EQ(modal->objectName(), "dlg-136");
            EXPECT_EQ(modal->windowTitle(), "Filter by Value");
            EXPECT_EQ(modal->findChild<QLabel*>("1553")->text(), "Max. speed (mph):");
            EXPECT_EQ(modal->findChild<QLabel*>("1551")->text(), "Min. distance (ft):");
            EXPECT_EQ(modal->findChild<QLabel*>("1559")->text(),
                      "Max. braking acceleration (ft/s^2):");
            EXPECT_FALSE(Shown(modal, "1554"));
            EXPECT_FALSE(Shown(modal, "1555"));
            EXPECT_FALSE(Shown(modal, "1562"));
            for (const char* id : {"1550", "1552", "1556", "1558", "1560"}) {
                EXPECT_TRUE(Shown(modal, id)) << id;
                EXPECT_TRUE(modal->findChild<QLineEdit*>(id)->text().isEmpty()) << id;
            }
            modal->findChild<QLineEdit*>("1552")->setText("50");
            modal->findChild<QPushButton*>("1")->click();
        });
        EXPECT_EQ(dialog.DoModal(), 1);
        const std::vector<ValueFilterRows::Record> filters = dialog.GetFilters();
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
            EXPECT_EQ(modal->objectName(), "dlg-149");
            EXPECT_EQ(modal->windowTitle(), "Adjust Time");
            EXPECT_EQ(modal->findChild<QLabel*>("2200")->text(),
                      "Some points of a track do not have valid timestamps.");
            EXPECT_TRUE(modal->findChild<QRadioButton*>("2201")->isChecked());
            EXPECT_EQ(Shown(modal, "2203"), c.speed);
            EXPECT_EQ(Shown(modal, "2204"), c.speed);
            for (const char* id : {"2205", "2206", "2207"})
                EXPECT_EQ(Shown(modal, id), c.start) << id;
            EXPECT_EQ(modal->findChild<QLabel*>("2203")->text(), "Speed (mph):");
            EXPECT_EQ(modal->findChild<QDateEdit*>("2206")->date(), QDate(2023, 4, 5));
            EXPECT_EQ(modal->findChild<QTimeEdit*>("2207")->time(), QTime(6, 7, 0));
            modal->findChild<QRadioButton*>("2202")->click();
            modal->findChild<QLineEdit*>("2204")->setText("2000");
            modal->findChild<QTimeEdit*>("2207")->setTime(QTime(8, 9, 10));
            modal->findChild<QPushButton*>("1")->click();
        });
        ASSERT_EQ(dialog.DoModal(), 1);
        EXPECT_EQ(request.choice, 1);
        EXPECT_EQ(request.speedText, L"2000");
        EXPECT_EQ(request.localStart, Time(2023, 4, 5, 8, 9, 10, 0));
        // Stored in km/h after limiting to 1000 mph, for the classes that ask it.
        EXPECT_NEAR(FilterTimeSetSettings().speed.Get(),
                    c.speed ? UnitsConv::UnitsToKmh(1000, UnitsConv::MPH) : 0, 1e-9);
        FilterTimeSetSettings().speed.Set(0);
    }
}

TEST_F(FilterDialogsTest, ShiftDialogRandomizesBetweenTwoAndTenYearsBack)
{
    Time start = Time(2020, 2, 3, 4, 5, 6, 0);
    FShiftTimeDlg dialog(start, nullptr);
    dialog.Seed(27);
    UiTest::WhenModal([&](QWidget* modal) {
        EXPECT_EQ(modal->objectName(), "dlg-150");
        EXPECT_EQ(modal->windowTitle(), "Shift Time");
        EXPECT_EQ(modal->findChild<QDateEdit*>("2251")->date(), QDate(2020, 2, 3));
        EXPECT_EQ(modal->findChild<QTimeEdit*>("2252")->time(), QTime(4, 5, 6));
        for (int i = 0; i < 20; ++i) {
            modal->findChild<QPushButton*>("2253")->click();
            const qint64 days =
                modal->findChild<QDateEdit*>("2251")->date().daysTo(QDate::currentDate());
            EXPECT_GE(days, 2);
            EXPECT_LE(days, 3653);
        }
        modal->findChild<QDateEdit*>("2251")->setDate(QDate(2021, 1, 1));
        modal->findChild<QTimeEdit*>("2252")->setTime(QTime(0, 0, 1));
        modal->findChild<QPushButton*>("1")->click();
    });
    ASSERT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(start, Time(2021, 1, 1, 0, 0, 1, 0));
}
