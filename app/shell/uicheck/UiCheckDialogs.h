#pragma once

#include <QElapsedTimer>
#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <vector>

#include "app/shell/uicheck/UiCheckFileAnswer.h"

class QAbstractButton;
class QWidget;

// A label as the user reads it: "&&" is a literal "&", any other "&" marks the shortcut.
QString PlainLabel(const QString& label);
// The visible, enabled button, radio button or check box of the modal dialog on top labelled
// so ("&" ignored); null when none.
QAbstractButton* ModalDialogButton(const QString& label);
// The modal dialog on top: its title and the texts it shows (labels, list rows, buttons).
QJsonObject DescribeModalDialog();

// The test hook's dealings with modal dialogs beyond single clicks: standing answers for
// every dialog of a title, the program's file dialog ("dlg-file") answered with a name and a
// filter, text typed into a dialog's control, and the watch that fails the check when a modal
// dialog waits 10 s with nothing done about it: the line "failed: <title>: <texts>" goes to
// the file "failure" of the hook's folder and to stderr, and the program ends with exit code 3.
// GUI thread only; driven by the hook's poll, it never blocks.
class UiCheckDialogs
{
public:
    explicit UiCheckDialogs(const QString& folder) : m_folder(folder) {}

    // Appends the answer (one JSON line) to the file "answers".
    void WriteAnswer(const QJsonObject& answer) const;

    // answer-each: from now on every modal dialog of that title gets the first of the texts
    // but the last that names a radio button or check box clicked, then the button of the last
    // text pressed; each such answer goes to "answers".
    void AddStandingAnswer(const QString& title, const QStringList& texts);

    // answer-file (UiCheckFileAnswer.h): true once the file dialog has closed on its
    // acceptance (so the next line sees what the command that opened it did with the name)
    // and the answer with the paths chosen is in "answers", or once the check failed: no
    // dialog, no listing or no closing within 10 s, or a path chosen other than the one typed.
    bool AnswerFile(const QString& path, const QString& filter);
    // fill: true once the text was typed into the control of that object name of the modal
    // dialog on top, or once the check failed (no such control within 10 s, or one that takes
    // no text).
    bool Fill(const QString& id, const QString& text);

    // Called on every poll: the standing answers and the watch. progressed tells that the
    // hook finished a line since the last poll.
    void Poll(bool progressed);
    bool Failed() const { return m_failed; }
    // Fails the check with that line (once): into "failure" and stderr, then exit code 3.
    void Fail(const QString& line);

private:
    struct StandingAnswer
    {
        QString title;
        QStringList texts;
    };
    bool AnswerStanding(QWidget& dialog);
    // False while the wait for a dialog's part lasts; true (the check failed) after 10 s.
    bool WaitedTooLong(const QString& what);

    QString m_folder;
    std::vector<StandingAnswer> m_standing;
    // The dialog a standing answer was given to, so it is not answered twice while it closes.
    QPointer<QWidget> m_answered;
    UiCheckFileAnswer m_fileAnswer;
    // The modal dialog watched and how long it has waited with nothing done.
    QPointer<QWidget> m_watched;
    QElapsedTimer m_idle;
    // Runs while answer-file or fill waits for its dialog.
    QElapsedTimer m_wait;
    bool m_failed = false;
};
