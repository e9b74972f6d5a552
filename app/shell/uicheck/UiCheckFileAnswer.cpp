#include "app/shell/uicheck/UiCheckFileAnswer.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QJsonArray>
#include <QLineEdit>

#include "commonui/TnvFileDialog.h"

namespace {

// The dialog's filter named so, else the first that starts so; empty when none does.
QString FindFilter(const QFileDialog& dialog, const QString& wanted)
{
    const QStringList filters = dialog.nameFilters();
    if (filters.contains(wanted))
        return wanted;
    for (const QString& filter : filters) {
        if (filter.startsWith(wanted))
            return filter;
    }
    return QString();
}

// One spelling of a folder, whichever way the dialog and its model name it.
QString FolderKey(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

QLineEdit* NameField(const QFileDialog& dialog)
{
    return dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

QFileDialog* FileDialogOnTop()
{
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    return dialog && dialog->objectName() == QLatin1String("dlg-file") ? dialog : nullptr;
}

// The path chosen is the one typed, perhaps with the filter's extension appended; a name
// typed without a folder is taken in the dialog's folder.
bool ChosenAsTyped(const QString& typed, const QString& chosen)
{
    QString head = typed;
    if (QFileInfo(typed).isRelative()) {
        const int at = chosen.lastIndexOf(QLatin1Char('/') + typed);
        if (at < 0)
            return false;
        head = chosen.left(at + 1 + typed.size());
    }
    if (typed.isEmpty() || !chosen.startsWith(head))
        return false;
    const QString rest = chosen.mid(head.size());
    return rest.isEmpty() || (rest.startsWith(QLatin1Char('.')) && !rest.contains('/'));
}

UiCheckFileAnswer::Step Failed(const QString& why)
{
    UiCheckFileAnswer::Step step;
    step.failure = why;
    return step;
}

}  // namespace

UiCheckFileAnswer::UiCheckFileAnswer()
{
    QCoreApplication::instance()->installEventFilter(this);
}

UiCheckFileAnswer::~UiCheckFileAnswer()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool UiCheckFileAnswer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show)
        return false;
    auto* dialog = qobject_cast<QFileDialog*>(watched);
    if (!dialog || dialog == m_shown || dialog->objectName() != QLatin1String("dlg-file"))
        return false;
    // Shown from within its exec, before the event loop delivers the listing that its folder
    // was set for, so no listing is missed.
    m_shown = dialog;
    m_listed.clear();
    if (auto* model = dialog->findChild<QFileSystemModel*>()) {
        connect(model, &QFileSystemModel::directoryLoaded, this,
                [this, shown = QPointer<QFileDialog>(dialog)](const QString& folder) {
                    if (shown && shown == m_shown)
                        m_listed.insert(FolderKey(folder));
                });
    }
    return false;
}

bool UiCheckFileAnswer::Listed(const QFileDialog& dialog) const
{
    return &dialog == m_shown && m_listed.contains(FolderKey(dialog.directory().absolutePath()));
}

UiCheckFileAnswer::Step UiCheckFileAnswer::Advance(const QString& path, const QString& filter)
{
    m_active = true;
    if (m_acceptance && m_acceptance->accepted) {
        if (m_dialog && !m_acceptance->closed)
            return Step();
        return Finish(path, filter);
    }
    QFileDialog* dialog = FileDialogOnTop();
    if (!dialog)
        return Step();
    if (dialog != m_dialog)
        Begin(*dialog);
    if (!m_filterChosen && !filter.isEmpty()) {
        const QString chosen = FindFilter(*dialog, filter);
        if (chosen.isEmpty())
            return Failed(QStringLiteral("no filter %1").arg(filter));
        dialog->selectNameFilter(chosen);
        // The user's pick in the box, which the dialog follows (the file name's extension).
        if (auto* box = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
            emit box->activated(box->currentIndex());
    }
    m_filterChosen = true;
    if (m_posted || !Listed(*dialog))
        return Step();
    // Typed into the name field, as a user may type a whole path; selectFile would leave a
    // name the dialog had proposed when the folder differs.
    QLineEdit* name = NameField(*dialog);
    if (!name)
        return Failed(QStringLiteral("no name field"));
    if (name->text() != path)
        name->setText(path);
    PostAcceptance(*dialog, path);
    return Step();
}

void UiCheckFileAnswer::Begin(QFileDialog& dialog)
{
    m_dialog = &dialog;
    m_title = dialog.windowTitle();
    m_filterChosen = false;
    m_posted = false;
    m_acceptance = std::make_shared<Acceptance>();
    connect(&dialog, &QDialog::finished, this,
            [acceptance = m_acceptance, shown = &dialog](int result) {
                acceptance->closed = true;
                if (result == QDialog::Accepted) {
                    acceptance->chosen =
                        shown->property(TnvFileDialog::kChosenPathsProperty).toStringList();
                }
            });
}

void UiCheckFileAnswer::PostAcceptance(QFileDialog& dialog, const QString& path)
{
    m_posted = true;
    // Queued, so the dialog closes outside the hook's poll; what runs before it may still
    // change the field, so the field is looked at again right before OK.
    QMetaObject::invokeMethod(
        this,
        [this, dialog = QPointer<QFileDialog>(&dialog), path, acceptance = m_acceptance] {
            m_posted = false;
            if (!dialog || acceptance != m_acceptance || !Listed(*dialog))
                return;
            const QLineEdit* name = NameField(*dialog);
            if (!name || name->text() != path)
                return;
            acceptance->accepted = true;
            // As the dialog's OK button does.
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        },
        Qt::QueuedConnection);
}

UiCheckFileAnswer::Step UiCheckFileAnswer::Finish(const QString& path, const QString& filter)
{
    Step step;
    step.done = true;
    QJsonArray chosen;
    for (const QString& file : m_acceptance->chosen)
        chosen.append(file);
    step.answer["title"] = m_title;
    step.answer["typed"] = path;
    step.answer["filter"] = filter;
    step.answer["chosen"] = chosen;
    step.answer["pressed"] = true;
    if (m_acceptance->chosen.isEmpty() || !ChosenAsTyped(path, m_acceptance->chosen.front())) {
        step.failure = QStringLiteral("typed %1, the program chose %2")
                           .arg(path, m_acceptance->chosen.join(QStringLiteral(", ")));
    }
    m_dialog.clear();
    m_acceptance.reset();
    m_filterChosen = false;
    m_active = false;
    return step;
}

QString UiCheckFileAnswer::Waiting() const
{
    if (!m_active)
        return QString();
    if (m_acceptance && m_acceptance->accepted)
        return QStringLiteral("waiting for the file dialog to close");
    if (!m_dialog)
        return QStringLiteral("no file dialog");
    if (!Listed(*m_dialog)) {
        return QStringLiteral("waiting for the file dialog to list %1")
            .arg(m_dialog->directory().absolutePath());
    }
    return QStringLiteral("waiting for the name field to keep the name typed");
}
