/*
 * Builds a message box from the error's texts and buttons, runs it modally and turns the button
 * clicked back into its answer number.
 */
#include "app/document/files/OpenErrorDlg.h"

#include <map>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

int ShowOpenErrorDlg(QWidget* parent, const OpenQueueUiI::ErrorDialog& dialog)
{
    QMessageBox box(parent);
    box.setObjectName("open-error");
    box.setIcon(dialog.isError ? QMessageBox::Critical : QMessageBox::Warning);
    box.setWindowTitle(QString::fromStdWString(dialog.title));
    box.setText(QString::fromStdWString(dialog.instruction));
    box.setInformativeText(QString::fromStdWString(dialog.content));
    std::map<const QAbstractButton*, int> answers;
    for (const auto& button : dialog.buttons) {
        QPushButton* added =
            box.addButton(QString::fromStdWString(button.second), QMessageBox::ActionRole);
        // The answer number is part of the object name, so Skip (101) can be found as
        // "button-101".
        added->setObjectName(QString("button-%1").arg(button.first));
        answers[added] = button.first;
    }
    // Escape answers "nothing", as closing the box otherwise does.
    QPushButton* escape = box.addButton(QString(), QMessageBox::RejectRole);
    // Hidden, it only gives Qt a button to report for Escape and the close button. It is not in
    // the map of answers, so the lookup below misses and gives NOTHING.
    escape->hide();
    box.setEscapeButton(escape);
    box.exec();
    const auto answer = answers.find(box.clickedButton());
    return answer == answers.end() ? OpenQueueUiI::NOTHING : answer->second;
}
