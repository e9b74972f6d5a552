/*
 * Connects the open queue to the real main window by passing each request on to MfcHelper or to
 * the open-error dialog.
 */
#include "app/document/files/OpenQueueWindow.h"

#include "app/document/files/OpenErrorDlg.h"
#include "baseui/MfcHelper.h"

bool OpenQueueWindow::IsMainWindowMinimised() const
{
    return MfcHelper::IsMainWindowMinimised();
}

void OpenQueueWindow::BlinkAppTitle()
{
    MfcHelper::BlinkAppTitle();
}

int OpenQueueWindow::ShowOpenError(const ErrorDialog& dialog)
{
    return ShowOpenErrorDlg(MfcHelper::GetMainWindow(), dialog);
}
