// The unsaved-files question, offscreen.
#include "app/document/SaveUnsavedDlg.h"

#include <QListWidget>
#include <QPushButton>

#include "testsupport/SettingsTestEnv.h"
#include "testsupport/UiTest.h"

class SaveUnsavedDlgTest : public SettingsTest
{
};

TEST_F(SaveUnsavedDlgTest, ListsTheNamesAndAnswersByButton)
{
    struct Case
    {
        const char* control;  // null: Escape
        int result;
    };
    for (const Case& c : {Case{"1451", 6}, Case{"1452", 7}, Case{"1453", 2}, Case{nullptr, 2}}) {
        SaveUnsavedDlg dialog;
        dialog.Items() = {L"b.gpx", L"a.gpx", L"c.gpx"};
        QStringList shown;
        UiTest::WhenModal([&](QWidget* modal) {
            const auto* list = modal->findChild<QListWidget*>("1450");
            for (int i = 0; list && i < list->count(); ++i)
                shown << list->item(i)->text();
            if (c.control)
                modal->findChild<QPushButton*>(c.control)->click();
            else
                QTest::keyClick(modal, Qt::Key_Escape);
        });
        EXPECT_EQ(dialog.DoModal(), c.result) << (c.control ? c.control : "Escape");
        EXPECT_EQ(shown, (QStringList{"b.gpx", "a.gpx", "c.gpx"}));
    }
}
