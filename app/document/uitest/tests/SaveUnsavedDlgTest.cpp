// The unsaved-files question, offscreen.
#include "app/document/files/SaveUnsavedDlg.h"

#include <string>

#include "baseui/AppMessageBox.h"
#include "testsupport/DialogControls.h"
#include "testsupport/SettingsTestEnv.h"
#include "testsupport/UiTest.h"

// Adds nothing to the settings environment; it only gives these tests a suite name of their own.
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
    // Escape has to give the same answer as the Cancel button, not the one for No.
    for (const Case& c : {Case{SaveUnsavedDlg::ID_YES, AppMessageBox::IdYes},
                          Case{SaveUnsavedDlg::ID_NO, AppMessageBox::IdNo},
                          Case{SaveUnsavedDlg::ID_CANCEL, AppMessageBox::IdCancel},
                          Case{0, AppMessageBox::IdCancel}}) {
        SaveUnsavedDlg dialog;
        // Deliberately out of alphabetical order, so that a list that sorted its items would fail
        // the comparison below.
        dialog.Items() = {L"b.gpx", L"a.gpx", L"c.gpx"};
        QStringList shown;
        UiTest::WhenModal([&](QWidget* modal) {
            // The texts are copied out while the dialog is open and compared after it has closed.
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
