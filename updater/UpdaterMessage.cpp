/*
 * Holds the updater's texts and puts them before the user, either in a modal box or, when the
 * environment asks for it, as a line on standard output that needs no click.
 */
#include "updater/UpdaterMessage.h"

#include <QMessageBox>
#include <cstdio>

namespace UpdaterMessage {

const char* const TITLE = "Tarnuvell Updater";
const char* const INSTALLING = "Installing your updates...";
const char* const FAILED = "There is an error while installing update files";
const char* const SUCCEEDED = "The [UPDATE_NAME] update was successfully installed.";

namespace {

bool AutoAnswer(const QString& text)
{
    // A variable that is set but empty counts as not set, and the boxes appear.
    if (qEnvironmentVariableIsEmpty("BRV_UPDATER_AUTO_ANSWER"))
        return false;
    std::printf("%s\n", text.toUtf8().constData());
    // Output to a pipe or file is buffered, so without the flush a process waiting for this line
    // might not see it until the updater exits.
    std::fflush(stdout);
    return true;
}

}  // namespace

QString SuccessText(const QString& name)
{
    return QString::fromUtf8(SUCCEEDED).replace(QLatin1String("[UPDATE_NAME]"), name);
}

void ShowError(QWidget* parent, const QString& text)
{
    if (!AutoAnswer(text))
        QMessageBox::critical(parent, QString::fromUtf8(TITLE), text);
}

void ShowInformation(const QString& text)
{
    if (AutoAnswer(text))
        return;
    QMessageBox box(QMessageBox::Information, QString::fromUtf8(TITLE), text, QMessageBox::Ok);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

}  // namespace UpdaterMessage
