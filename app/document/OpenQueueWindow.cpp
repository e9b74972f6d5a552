#include "app/document/OpenQueueWindow.h"

#include <map>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include "baseui/MfcHelper.h"

bool OpenQueueWindow::IsMainWindowMinimised() const
{
    const QWidget* window = MfcHelper::GetMainWindow();
    return window && window->isMinimized();
}

void OpenQueueWindow::BlinkAppTitle()
{
    MfcHelper::BlinkAppTitle();
}

int OpenQueueWindow::ShowOpenError(const ErrorDialog& dialog)
{
    QMessageBox box(MfcHelper::GetMainWindow());
    box.setObjectName("open-error");
    box.setIcon(dialog.isError ? QMessageBox::Critical : QMessageBox::Warning);
    box.setWindowTitle(QString::fromStdWString(dialog.title));
    box.setText(QString::fromStdWString(dialog.instruction));
    box.setInformativeText(QString::fromStdWString(dialog.content));
    std::map<const QAbstractButton*, int> answers;
    for (const auto& button : dialog.buttons) {
        QPushButton* added =
            box.addButton(QString::fromStdWString(button.second), QMessageBox::ActionRole);
        added->setObjectName(QString("button-%1").arg(button.first));
        answers[added] = button.first;
    }
    // Escape answers "nothing", as closing the box otherwise does.
    QPushButton* escape = box.addButton(QString(), QMessageBox::RejectRole);
    escape->hide();
    box.setEscapeButton(escape);
    box.exec();
    const auto answer = answers.find(box.clickedButton());
    return answer == answers.end() ? NOTHING : answer->second;
}
