#pragma once

#include "app/document/files/OpenQueueUiI.h"

// The open queue's window in the program: the main window's state and title blink, and the
// open-error dialog over the main window.
class OpenQueueWindow : public OpenQueueUiI
{
public:
    bool IsMainWindowMinimised() const override;
    void BlinkAppTitle() override;
    int ShowOpenError(const ErrorDialog& dialog) override;
};
