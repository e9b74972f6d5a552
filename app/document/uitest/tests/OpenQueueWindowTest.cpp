// The open-error dialog as a message box, offscreen.
#include "app/document/files/OpenQueueWindow.h"

#include <QMessageBox>
#include <QPushButton>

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
    for (int pressed : {101, 102, 103, 104, 0}) {
        UiTest::WhenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_TRUE(box);
            EXPECT_EQ(box->icon(), QMessageBox::Critical);
            EXPECT_EQ(box->windowTitle(), "Error");
            EXPECT_EQ(box->text(), "An error occurred while opening file");
            EXPECT_EQ(box->informativeText(), "/t/x.bin.\n\nThe file format cannot be recognized.");
            EXPECT_EQ(box->findChild<QPushButton*>("button-104")->text(), "Cancel");
            if (pressed)
                box->findChild<QPushButton*>(QString("button-%1").arg(pressed))->click();
            else
                QTest::keyClick(box, Qt::Key_Escape);
        });
        EXPECT_EQ(window.ShowOpenError(dialog), pressed ? pressed : 100);
    }
    EXPECT_FALSE(window.IsMainWindowMinimised());
}
