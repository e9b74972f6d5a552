/*
 * Passes the open queue's window requests on to the program's main window, which is looked up anew
 * at each call.
 */
#include "app/document/OpenQueueWindow.h"

#include <QWidget>

#include "app/document/OpenErrorDlg.h"
#include "baseui/MfcHelper.h"

bool OpenQueueWindow::IsMainWindowMinimised() const
{
    const QWidget* window = MfcHelper::GetMainWindow();
    // Without a main window the answer is no.
    return window && window->isMinimized();
}

void OpenQueueWindow::BlinkAppTitle()
{
    MfcHelper::BlinkAppTitle();
}

int OpenQueueWindow::ShowOpenError(const ErrorDialog& dialog)
{
    return ShowOpenErrorDlg(MfcHelper::GetMainWindow(), dialog);
}
