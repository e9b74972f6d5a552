#pragma once

#include "app/document/files/OpenQueueUiI.h"

class QWidget;

// The open-error dialog: a message box with the error's buttons, modal over the parent.
// Returns the answer of the button pressed; OpenQueueUiI::NOTHING when the box closes otherwise
// (Escape or the close button).
int ShowOpenErrorDlg(QWidget* parent, const OpenQueueUiI::ErrorDialog& dialog);
