// The unsaved-files question, offscreen.
#include "app/document/files/SaveUnsavedDlg.h"

#include <string>

#include "testsupport/DialogControls.h"
#include "testsupport/SettingsTestEnv.h"
#include "testsupport/UiTest.h"

class SaveUnsavedDlgTest : public SettingsTest
{
};

TEST_F(SaveUnsavedDlgTest, ListsTheNamesAndAnswersByButton)
{
    struct Case
    {
        int control;  // 0: Escape
        int result;
    };
    for (const Case& c : {Case{SaveUnsavedDlg::ID_YES, 6}, Case{SaveUnsavedDlg::ID_NO, 7},
                          Case{SaveUnsavedDlg::ID_CANCEL, 2}, Case{0, 2}}) {
        SaveUnsavedDlg dialog;
        dialog.Items() = {L"b.gpx", L"a.gpx", L"c.gpx"};
        QStringList shown;
        UiTest::WhenModal([&](QWidget* modal) {
            shown = UiTest::ItemTexts(modal, SaveUnsavedDlg::ID_LIST);
            if (c.control)
                UiTest::Click(modal, c.control);
            else
                QTest::keyClick(modal, Qt::Key_Escape);
        });
        EXPECT_EQ(dialog.DoModal(), c.result) << (c.control ? std::to_string(c.control) : "Escape");
        EXPECT_EQ(shown, (QStringList{"b.gpx", "a.gpx", "c.gpx"}));
    }
}
