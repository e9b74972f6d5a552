// The settings dialog of the Restructure command, offscreen.
#include "app/document/treecommands/RebuildTreeDlg.h"

#include "app/document/files/FileResources.h"
#include "testsupport/DialogControls.h"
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
    static void Run(int button)
    {
        RebuildTreeDlg dialog(nullptr);
        UiTest::WhenModal([&](QWidget* modal) {
            // Both runs expect these start positions, so the cancelled run has to come first:
            // after OK the stored values are 3 and 70 minutes.
            EXPECT_EQ(UiTest::SliderValue(modal, RebuildTreeDlg::ID_SEGMENT_BAR), 5);
            EXPECT_EQ(UiTest::SliderValue(modal, RebuildTreeDlg::ID_FOLDER_BAR), 6);
            UiTest::SetSliderValue(modal, RebuildTreeDlg::ID_FOLDER_BAR, 7);
            UiTest::SetSliderValue(modal, RebuildTreeDlg::ID_SEGMENT_BAR, 3);
            UiTest::SetChecked(modal, RebuildTreeDlg::ID_KEEP_BREAKS, true);
            // The folder bar counts steps of ten minutes, so 7 means 70 minutes, shown as 1 h 10
            // min. The segment bar counts single minutes.
            EXPECT_EQ(UiTest::Text(modal, RebuildTreeDlg::ID_FOLDER_TEXT),
                      "Create new folder if a gap > 1 h 10 min.");
            EXPECT_EQ(UiTest::Text(modal, RebuildTreeDlg::ID_SEGMENT_TEXT),
                      "Create new segment if a gap > 3 min.");
            // Button 1 is OK and button 2 is Cancel. The bars are moved in both cases, so a
            // cancelled run has changes to throw away.
            UiTest::Click(modal, button);
        });
        // The result is not looked at; the callers judge the run by the stored settings.
        dialog.DoModal();
    }
};

TEST_F(RebuildTreeDlgTest, OkStoresTheBarsAndCancelNothing)
{
    Run(2);
    // Read through a new object after the run. The folder threshold is in minutes, so 60 matches
    // the bar's start position 6.
    RebuildTreeSettings before;
    EXPECT_EQ(before.folderThreshold.Get(), 60);
    EXPECT_EQ(before.segThreshold.Get(), 5);
    EXPECT_FALSE(before.keepBreaks.Get());
    Run(1);
    RebuildTreeSettings after;
    EXPECT_EQ(after.folderThreshold.Get(), 70);
    EXPECT_EQ(after.segThreshold.Get(), 3);
    EXPECT_TRUE(after.keepBreaks.Get());
}
