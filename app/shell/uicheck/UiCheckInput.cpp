#include "app/shell/uicheck/UiCheckInput.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTreeView>

#include "app/document/tree/TrackFileAttr.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/shell/tracklist/TrackTreeModel.h"
#include "app/shell/uicheck/UiCheckArgs.h"

namespace {

bool FileMatches(TrackTreeHolder& holder, int id, const QString& name)
{
    const auto attr = holder.GetFileAttr(id);
    return (attr && QString::fromStdWString(attr->GetFileName()) == name) ||
           QString::fromStdWString(holder.GetReader()->GetNode(id).name) == name;
}

// The node at the end of the path; -1 when some name along it has no node.
int FindNode(const QString& path)
{
    TrackTreeHolder& holder = TrackTreeHolder::Instance();
    const auto reader = holder.GetReader();
    const QStringList names = SplitRowPath(path);
    int node = 0;
    for (int depth = 0; depth < names.size(); ++depth) {
        const TrackTreeElemI* elem = reader->GetElem(node);
        if (!elem)
            return -1;
        std::vector<int> children;
        elem->GetChildIds(children);
        int found = -1;
        for (int child : children) {
            const bool match =
                depth == 0 ? reader->IsFile(child) && FileMatches(holder, child, names[depth])
                           : QString::fromStdWString(reader->GetNode(child).name) == names[depth];
            if (match) {
                found = child;
                break;
            }
        }
        if (found < 0)
            return -1;
        node = found;
    }
    return names.isEmpty() ? -1 : node;
}

void Send(QWidget& target, QEvent::Type type, QKeyCombination combination, const QString& text)
{
    QKeyEvent event(type, combination.key(), combination.keyboardModifiers(), text);
    QApplication::sendEvent(&target, &event);
}

// The text a key produces: none when Ctrl, Alt or Meta is held or the key prints nothing.
QString KeyText(QKeyCombination combination)
{
    const Qt::KeyboardModifiers held = combination.keyboardModifiers();
    const int key = combination.key();
    if (held & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier) || key >= 0x01000000)
        return QString();
    const QString text = QString(QChar(key));
    return held & Qt::ShiftModifier ? text : text.toLower();
}

void TypeKeys(QWidget& control, const QString& text)
{
    for (const QChar c : text) {
        const QKeyCombination key(static_cast<Qt::Key>(c.toUpper().unicode()));
        Send(control, QEvent::KeyPress, key, QString(c));
        Send(control, QEvent::KeyRelease, key, QString(c));
    }
}

// A date or time field refuses typing over its whole text, and a separator typed after a full
// section skips the next one: each section is clicked into and its digits typed, as a user
// who knows the field does.
void TypeBySection(QDateTimeEdit& clock, const QString& text)
{
    static const QRegularExpression separators(QStringLiteral("[^0-9A-Za-z]+"));
    const QStringList parts = text.split(separators, Qt::SkipEmptyParts);
    for (int i = 0; i < parts.size() && i < clock.sectionCount(); ++i) {
        clock.setCurrentSectionIndex(i);
        clock.setSelectedSection(clock.sectionAt(i));
        TypeKeys(clock, parts[i]);
    }
}

}  // namespace

bool SelectTrackRows(QWidget& window, const QStringList& paths)
{
    auto* view = window.findChild<QTreeView*>(QStringLiteral("track-list"));
    auto* model = view ? qobject_cast<TrackTreeModel*>(view->model()) : nullptr;
    if (!model || paths.isEmpty())
        return false;
    QList<QModelIndex> rows;
    for (const QString& path : paths) {
        const int id = FindNode(path);
        if (id < 0 || !model->HasRow(id))
            return false;
        rows << model->IndexOf(id);
    }
    // Clicks give the list the keyboard, so the list's own keys (Del) reach it next.
    view->setFocus(Qt::MouseFocusReason);
    for (int i = 0; i < rows.size(); ++i) {
        for (QModelIndex up = rows[i].parent(); up.isValid(); up = up.parent())
            view->expand(up);
        view->scrollTo(rows[i]);
        const auto how = i == 0 ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select;
        view->selectionModel()->setCurrentIndex(rows[i], how | QItemSelectionModel::Rows);
    }
    return true;
}

bool ClickPointRow(QWidget& window, int row)
{
    auto* view = window.findChild<QAbstractItemView*>(QStringLiteral("point-list"));
    if (!view || !view->model() || row < 0 || row >= view->model()->rowCount())
        return false;
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    // A click gives the list the keyboard, so the list's own keys reach it next.
    view->setFocus(Qt::MouseFocusReason);
    view->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return true;
}

QWidget* KeyTarget(QWidget& window)
{
    QWidget* top = QApplication::activeModalWidget();
    if (!top)
        top = &window;
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == top || top->isAncestorOf(focus)) ? focus : top;
}

void SendKeys(QWidget& target, const QKeySequence& keys)
{
    for (int i = 0; i < keys.count(); ++i) {
        const QString text = KeyText(keys[i]);
        Send(target, QEvent::KeyPress, keys[i], text);
        Send(target, QEvent::KeyRelease, keys[i], text);
    }
}

bool TypeInto(QWidget& control, const QString& text)
{
    auto* field = qobject_cast<QLineEdit*>(&control);
    if (!field)
        field = control.findChild<QLineEdit*>();
    if (!field || field->isReadOnly())
        return false;
    control.setFocus(Qt::OtherFocusReason);
    if (auto* clock = qobject_cast<QDateTimeEdit*>(&control)) {
        TypeBySection(*clock, text);
    } else {
        field->selectAll();
        TypeKeys(control, text);
    }
    // A spin box takes typed text as its value on Enter or leaving it; Enter would press the
    // dialog's default button, so the text is taken as leaving would.
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(&control))
        spin->interpretText();
    return true;
}
