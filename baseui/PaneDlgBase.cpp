/*
 * Embeds a dialog as a child widget and decides when Escape hands the focus back to the
 * surrounding frame. keyPressEvent passes the focused control to ProcessEscapeKey, which judges it
 * by its MfcHelper class name, its distance from the pane and its state. A key that is not taken
 * goes on to DlgBase.
 */
#include "baseui/PaneDlgBase.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "baseui/MfcHelper.h"

namespace {

bool IsReadOnlyEdit(const QWidget* edit)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(edit))
        return line->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(edit))
        return text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(edit))
        return plain->isReadOnly();
    return false;
}

bool EditIsEmpty(const QWidget* edit)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(edit))
        return line->text().isEmpty();
    if (const auto* text = qobject_cast<const QTextEdit*>(edit))
        return text->document()->isEmpty();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(edit))
        return plain->document()->isEmpty();
    // A spin box also has the class name "Edit" but is none of these types, so it counts as empty
    // and Escape can leave the pane from it.
    return true;
}

bool ComboIsOpen(const QWidget* combo)
{
    const auto* box = qobject_cast<const QComboBox*>(combo);
    return box && box->view() && box->view()->isVisible();
}

}  // namespace

PaneDlgBase::PaneDlgBase(unsigned dialogId, QWidget* parent) : DlgBase(dialogId, parent)
{
    setWindowFlags(Qt::Widget);
    setFocusPolicy(Qt::ClickFocus);
}

bool PaneDlgBase::ProcessEscapeKey(QWidget* target)
{
    if (!target)
        return false;
    // An editable combo box keeps the focus itself and hands keys to its editor.
    if (auto* combo = qobject_cast<QComboBox*>(target); combo && combo->lineEdit())
        target = combo->lineEdit();
    const std::wstring className = MfcHelper::GetWndClassName(target);
    QWidget* parent = target->parentWidget();
    bool nearPane = parent == this || (parent && parent->parentWidget() == this);
    // An editable edit with text keeps Escape for itself. An editable combo box holding "abc" was
    // replaced by its editor above, so it is refused here too; once cleared, it lets Escape
    // through if the box is a direct child of the pane.
    if (nearPane && className == L"Edit" && !IsReadOnlyEdit(target))
        nearPane = EditIsEmpty(target);
    // The class name test needs no nearness, so a closed combo box without an editor lets Escape
    // leave from any depth.
    const bool taken = (className == L"ComboBox" && !ComboIsOpen(target)) || nearPane;
    if (!taken)
        return false;
    QWidget* frame = parentWidget() ? parentWidget()->parentWidget() : nullptr;
    if (frame)
        frame->setFocus(Qt::OtherFocusReason);
    // Without a grandparent widget no focus moves, yet the key still counts as taken.
    return true;
}

void PaneDlgBase::keyPressEvent(QKeyEvent* event)
{
    // Keys go to the focused control and come up here when it leaves them.
    if (m_escapeHandling && event->key() == Qt::Key_Escape &&
        event->modifiers() == Qt::NoModifier && ProcessEscapeKey(focusWidget())) {
        event->accept();
        return;
    }
    DlgBase::keyPressEvent(event);
}
