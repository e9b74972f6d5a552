#pragma once

#include <memory>

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

class QFileDialog;

// The test hook's answer-file: the program's file dialog ("dlg-file") given a filter and a
// name as a user gives them, and accepted only once the dialog has listed its folder and its
// name field still holds the name typed. A dialog that lists its folder late may change the
// name field (a selection's name, a proposed name put back); accepting before would let the
// program save under another name in another folder. Typed over, the name is typed again.
//
// Steps, one per poll: wait for the dialog; choose the filter; wait until the dialog's folder
// is listed; type the name; a queued acceptance, which accepts only while the field still
// holds the name (else the next poll types it again); wait until the dialog has closed. The
// answer then records the name typed and the paths the program chose (TnvFileDialog's
// property), and fails when the program chose another path than the one typed.
// GUI thread only; it never blocks.
class UiCheckFileAnswer : public QObject
{
public:
    // Installs an application event filter that notes, from the moment a file dialog shows,
    // the folders it has listed.
    UiCheckFileAnswer();
    ~UiCheckFileAnswer() override;

    struct Step
    {
        bool done = false;
        // Set when the answer cannot be given or the program chose another path.
        QString failure;
        // Once done: title, "typed", "filter", "chosen" (the paths) and "pressed".
        QJsonObject answer;
    };
    // One step of answering the file dialog on top with the path and the filter (its name or
    // the start of it; empty keeps the dialog's).
    Step Advance(const QString& path, const QString& filter);
    // What the answer waits for, for the message when it waits too long; empty when no
    // answer is under way.
    QString Waiting() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the queued acceptance found and what the dialog told when it closed.
    struct Acceptance
    {
        bool accepted = false;
        bool closed = false;
        QStringList chosen;
    };
    void Begin(QFileDialog& dialog);
    bool Listed(const QFileDialog& dialog) const;
    void PostAcceptance(QFileDialog& dialog, const QString& path);
    Step Finish(const QString& path, const QString& filter);

    // The file dialog last shown and the folders it has listed since.
    QPointer<QFileDialog> m_shown;
    QSet<QString> m_listed;
    // The dialog being answered, the filter chosen in it and the acceptance posted.
    QPointer<QFileDialog> m_dialog;
    QString m_title;
    bool m_filterChosen = false;
    std::shared_ptr<Acceptance> m_acceptance;
    bool m_posted = false;
    // From the first step of an answer to its end.
    bool m_active = false;
};
