#pragma once

#include <QString>

class QWidget;

// The updater's texts and its message boxes.
namespace UpdaterMessage {

extern const char* const TITLE;       // the application title, also the dialog's caption
extern const char* const INSTALLING;  // 10003
extern const char* const FAILED;      // 10004
extern const char* const SUCCEEDED;   // 10005, with "[UPDATE_NAME]" in it

// The success text with every "[UPDATE_NAME]" replaced by name.
QString SuccessText(const QString& name);

// Shows a message box and returns when it is answered. With BRV_UPDATER_AUTO_ANSWER set in
// the environment (tests), prints the text on a line of its own to standard output instead
// and returns at once.
void ShowError(QWidget* parent, const QString& text);
// The success box stays above every other window.
void ShowInformation(const QString& text);

}  // namespace UpdaterMessage
