// The settings dialog of the Restructure command, offscreen.
#include "app/document/treecommands/RebuildTreeDlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "app/document/files/FileResources.h"
#include "testsupport/SettingsTestEnv.h"
#include "testsupport/UiTest.h"

class RebuildTreeDlgTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        RegisterFileResources();
    }

    // Runs the dialog, moves the bars and presses the button; the stored settings afterwards.
    static void Run(const char* button)
    {
        RebuildTreeDlg dialog(nullptr);
        UiTest::WhenModal([&](QWidget* modal) {
            EXPECT_EQ(UiTest::Control<QSlider>(modal, RebuildTreeDlg::ID_SEGMENT_BAR)->value(), 5);
            EXPECT_EQ(UiTest::Control<QSlider>(modal, RebuildTreeDlg::ID_FOLDER_BAR)->value(), 6);
            UiTest::Control<QSlider>(modal, RebuildTreeDlg::ID_FOLDER_BAR)->setValue(7);
            UiTest::Control<QSlider>(modal, RebuildTreeDlg::ID_SEGMENT_BAR)->setValue(3);
            UiTest::Control<QCheckBox>(modal, RebuildTreeDlg::ID_KEEP_BREAKS)->setChecked(true);
            EXPECT_EQ(UiTest::Control<QLabel>(modal, RebuildTreeDlg::ID_FOLDER_TEXT)->text(),
                      "Create new folder if a gap > 1 h 10 min.");
            EXPECT_EQ(UiTest::Control<QLabel>(modal, RebuildTreeDlg::ID_SEGMENT_TEXT)->text(),
                      "Create new segment if a gap > 3 min.");
            modal->findChild<QPushButton*>(button)->click();
        });
        dialog.DoModal();
    }
};

TEST_F(RebuildTreeDlgTest, OkStoresTheBarsAndCancelNothing)
{
    Run("2");
    RebuildTreeSettings before;
    EXPECT_EQ(before.folderThreshold.Get(), 60);
    EXPECT_EQ(before.segThreshold.Get(), 5);
    EXPECT_FALSE(before.keepBreaks.Get());
    Run("1");
    RebuildTreeSettings after;
    EXPECT_EQ(after.folderThreshold.Get(), 70);
    EXPECT_EQ(after.segThreshold.Get(), 3);
    EXPECT_TRUE(after.keepBreaks.Get());
}
