/*
 * Finds, describes and operates the modal dialog on top, and ends the program when a check gets
 * stuck. AnswerFile and Fill are meant to be called again while they return false; they share the
 * clock m_wait, which starts at the first unsuccessful try. Poll runs beside them with its own
 * clock, m_idle, and gives the standing answers. Both clocks lead to Fail, after which Poll does
 * nothing more.
 */
#include "app/shell/uicheck/UiCheckDialogs.h"

#include <cstdio>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTextEdit>

#include "app/shell/uicheck/UiCheckInput.h"

namespace {

// The limit for both clocks, m_wait and m_idle, in milliseconds.
const int kWaitMs = 10000;

// An open dialog's title takes the place of what, which appears only when no dialog is open. Both
// texts go into one arg call, so a "%1" inside a title is not replaced in turn.
QString DialogLine(const QString& what)
{
    const QJsonObject dialog = DescribeModalDialog();
    QStringList texts;
    for (const QJsonValue& text : dialog["texts"].toArray())
        texts << text.toString();
    return QStringLiteral("failed: %1: %2")
        .arg(dialog.isEmpty() ? what : dialog["title"].toString(),
             dialog.isEmpty() ? QString() : texts.join(QStringLiteral(" | ")));
}

}  // namespace

QString PlainLabel(const QString& label)
{
    QString plain;
    for (int i = 0; i < label.size(); ++i) {
        // Skips the marker and keeps the character after it: "Save && &Close" becomes "Save &
        // Close". A "&" at the very end has nothing to mark and stays.
        if (label[i] == '&' && i + 1 < label.size())
            ++i;
        plain += label[i];
    }
    return plain;
}

QAbstractButton* ModalDialogButton(const QString& label)
{
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog)
        return nullptr;
    // Both sides are stripped, so "&Save" finds "Save"; a literal "&" must therefore be written
    // "&&" in the wanted label too.
    const QString wanted = PlainLabel(label);
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->isEnabled() && PlainLabel(button->text()) == wanted)
            return button;
    }
    return nullptr;
}

QJsonObject DescribeModalDialog()
{
    const QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog)
        return QJsonObject();
    QJsonArray texts;
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->isVisible() && !label->text().isEmpty())
            texts.append(PlainLabel(label->text()));
    }
    // Rows are taken as they are, since a "&" in a list item marks no shortcut.
    for (const QListWidget* list : dialog->findChildren<QListWidget*>()) {
        for (int row = 0; row < list->count(); ++row)
            texts.append(list->item(row)->text());
    }
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && !button->text().isEmpty())
            texts.append(PlainLabel(button->text()));
    }
    // The start of a long text (the licence), enough to know it.
    for (const QTextEdit* text : dialog->findChildren<QTextEdit*>())
        texts.append(text->toPlainText().simplified().left(200));
    QJsonObject entry;
    entry["title"] = dialog->windowTitle();
    entry["texts"] = texts;
    return entry;
}

void UiCheckDialogs::WriteAnswer(const QJsonObject& answer) const
{
    // Opened and closed on each call, so a reader finds every finished answer. Compact JSON has no
    // line breaks, which keeps one answer to a line.
    QFile file(m_folder + "/answers");
    if (file.open(QIODevice::Append))
        file.write(QJsonDocument(answer).toJson(QJsonDocument::Compact) + "\n");
}

void UiCheckDialogs::AddStandingAnswer(const QString& title, const QStringList& texts)
{
    // AnswerStanding takes the last text as the button, so an entry without texts must not get in.
    if (!texts.isEmpty())
        m_standing.push_back({title, texts});
}

bool UiCheckDialogs::AnswerFile(const QString& path, const QString& filter)
{
    const UiCheckFileAnswer::Step step = m_fileAnswer.Advance(path, filter);
    // A failure that is also done means the dialog closed on another path than the one typed; that
    // answer is still recorded before the check fails.
    if (!step.failure.isEmpty()) {
        if (step.done)
            WriteAnswer(step.answer);
        Fail(DialogLine(QStringLiteral("answer-file")) + " (" + step.failure + ")");
        return true;
    }
    // Neither failed nor done: the clock keeps running over all the steps of one file dialog, it
    // does not start anew for each.
    if (!step.done)
        return WaitedTooLong(m_fileAnswer.Waiting() + QStringLiteral(" for ") + path);
    m_wait.invalidate();
    WriteAnswer(step.answer);
    return true;
}

bool UiCheckDialogs::Fill(const QString& id, const QString& text)
{
    QWidget* dialog = QApplication::activeModalWidget();
    QWidget* control = dialog ? dialog->findChild<QWidget*>(id) : nullptr;
    // The full name is tried first; then "ctl-name" is looked up as "name".
    if (!control && dialog && id.startsWith(QLatin1String("ctl-")))
        control = dialog->findChild<QWidget*>(id.mid(4));
    if (!control)
        return WaitedTooLong(QStringLiteral("no control %1 to fill").arg(id));
    // The wait is over, so the next one must start from zero.
    m_wait.invalidate();
    if (!TypeInto(*control, text))
        Fail(DialogLine(QString()) + QStringLiteral(" (control %1 takes no text)").arg(id));
    return true;
}

void UiCheckDialogs::Poll(bool progressed)
{
    if (m_failed)
        return;
    QWidget* modal = QApplication::activeModalWidget();
    // Once the answered dialog is no longer on top the mark goes, so a dialog shown again later
    // gets its answer again.
    if (modal != m_answered)
        m_answered.clear();
    // A new dialog on top or a finished line counts as activity and gives the full limit again.
    if (modal != m_watched || progressed) {
        m_watched = modal;
        m_idle.restart();
    }
    if (!modal)
        return;
    // When the button is not there or not enabled yet, the mark stays unset and the next poll
    // tries again.
    if (!m_answered && AnswerStanding(*modal)) {
        m_answered = modal;
        m_idle.restart();
    }
    // Reached by an answered dialog too, if it stays open for the whole limit after its answer.
    if (m_idle.elapsed() >= kWaitMs) {
        const QString waiting = m_fileAnswer.Waiting();
        Fail(DialogLine(QString()) + (waiting.isEmpty() ? QString() : " (" + waiting + ")"));
    }
}

bool UiCheckDialogs::AnswerStanding(QWidget& dialog)
{
    // The first entry with the dialog's title decides; a later one of the same title is not
    // consulted.
    for (const StandingAnswer& standing : m_standing) {
        if (standing.title != dialog.windowTitle())
            continue;
        const QPointer<QAbstractButton> button = ModalDialogButton(standing.texts.back());
        if (!button)
            return false;
        // Described before the choice is clicked, as the click may change the texts shown.
        QJsonObject answer = DescribeModalDialog();
        // The last text is left out, being the button. With "A", "B", "OK" and no "A" in the
        // dialog, "B" is clicked and the search stops.
        for (int i = 0; i + 1 < standing.texts.size(); ++i) {
            QAbstractButton* choice = ModalDialogButton(standing.texts[i]);
            if (qobject_cast<QRadioButton*>(choice) || qobject_cast<QCheckBox*>(choice)) {
                choice->click();
                answer["choice"] = standing.texts[i];
                break;
            }
        }
        answer["button"] = standing.texts.back();
        answer["pressed"] = true;
        WriteAnswer(answer);
        // Queued, because a click may open another dialog whose event loop would keep this poll
        // from returning. The guarded pointer covers a button destroyed in the meantime.
        QMetaObject::invokeMethod(
            button,
            [button] {
                if (button)
                    button->click();
            },
            Qt::QueuedConnection);
        return true;
    }
    return false;
}

bool UiCheckDialogs::WaitedTooLong(const QString& what)
{
    if (!m_wait.isValid())
        m_wait.start();
    if (m_wait.elapsed() < kWaitMs)
        return false;
    m_wait.invalidate();
    Fail(QApplication::activeModalWidget() ? DialogLine(QString()) + " (" + what + ")"
                                           : QStringLiteral("failed: ") + what);
    return true;
}

void UiCheckDialogs::Fail(const QString& line)
{
    // The first failure is the one reported; later ones would overwrite the file.
    if (m_failed)
        return;
    m_failed = true;
    QFile file(m_folder + "/failure");
    if (file.open(QIODevice::WriteOnly))
        file.write(line.toUtf8() + "\n");
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
    // Every event loop ends, a dialog's too, and the program's exec returns the code.
    QCoreApplication::exit(3);
}
