// The open-error dialog as a message box, offscreen.
#include "app/document/files/OpenQueueWindow.h"

#include "testsupport/DialogControls.h"
#include "testsupport/UiTest.h"

TEST(OpenQueueWindow, ShowsTheErrorAndAnswersByButton)
{
    OpenQueueWindow window;
    OpenQueueUiI::ErrorDialog dialog;
    dialog.isError = true;
    dialog.title = L"Error";
    dialog.instruction = L"An error occurred while opening file";
    dialog.content = L"/t/x.bin.\n\nThe file format cannot be recognized.";
    dialog.buttons = {{101, L"&Skip"}, {102, L"Skip &all"}, {103, L"&Retry"}, {104, L"Cancel"}};
    // The last value, 0, stands for the Escape key instead of a button.
    for (int pressed : {101, 102, 103, 104, 0}) {
        // The handler is set before ShowOpenError, which blocks until the box is closed. It may
        // capture by reference because it runs within the same round of the loop.
        UiTest::WhenModal([&](QWidget* modal) {
            ASSERT_TRUE(UiTest::IsMessageBox(modal));
            const UiTest::MessageShown box = UiTest::Message(modal);
            EXPECT_TRUE(box.critical);
            EXPECT_EQ(box.title, "Error");
            EXPECT_EQ(box.text, "An error occurred while opening file");
            EXPECT_EQ(box.informativeText, "/t/x.bin.\n\nThe file format cannot be recognized.");
            EXPECT_EQ(UiTest::MessageButtonText(modal, 104), "Cancel");
            if (pressed)
                UiTest::ClickMessageButton(modal, pressed);
            else
                QTest::keyClick(modal, Qt::Key_Escape);
        });
        // A pressed button comes back as its own id, 101 to 104. Escape gives 100, which no button
        // has, so it can be told from the Cancel button's 104.
        EXPECT_EQ(window.ShowOpenError(dialog), pressed ? pressed : 100);
    }
    // No main window is created in this test, and the answer is then false.
    EXPECT_FALSE(window.IsMainWindowMinimised());
}
