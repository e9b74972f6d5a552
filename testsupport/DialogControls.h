#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

class QWidget;

// Drives a dialog's controls by their resource id, so that tests of dialogs need no widget
// header of their own. A missing control, or one of another kind, fails the test and reads as
// empty.
namespace UiTest {

void Click(QWidget* dialog, int id);
bool IsChecked(QWidget* dialog, int id);
void SetChecked(QWidget* dialog, int id, bool checked);
bool IsEnabled(QWidget* dialog, int id);
// False too when the dialog has no such control.
bool IsShown(QWidget* dialog, int id);

// The text of a label, an edit or a button.
QString Text(QWidget* dialog, int id);
void SetText(QWidget* dialog, int id, const QString& text);

int SliderValue(QWidget* dialog, int id);
void SetSliderValue(QWidget* dialog, int id, int value);

QStringList ItemTexts(QWidget* dialog, int id);

QDate Date(QWidget* dialog, int id);
void SetDate(QWidget* dialog, int id, const QDate& date);
QTime Time(QWidget* dialog, int id);
void SetTime(QWidget* dialog, int id, const QTime& time);

bool IsFileDialog(QWidget* widget);
// The file dialog's filters; fails the test when the widget is no file dialog.
QStringList FileFilters(QWidget* fileDialog);
// Answers the file dialog with that name in that folder, through the filter of that index.
void ChooseFile(QWidget* fileDialog, int filter, const QString& folder, const QString& name);
void Reject(QWidget* dialog);

struct MessageShown
{
    bool critical = false;
    QString title, text, informativeText;
};

bool IsMessageBox(QWidget* widget);
MessageShown Message(QWidget* messageBox);
// The message box's buttons are named "button-" and their answer.
QString MessageButtonText(QWidget* messageBox, int answer);
void ClickMessageButton(QWidget* messageBox, int answer);

}  // namespace UiTest
