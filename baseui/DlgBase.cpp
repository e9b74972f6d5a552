/*
 * Runs a dialog's life from making its controls to handing back a result, and adds tooltips, frame
 * shortcuts and anchored resizing on the way. Modal and modeless use share Prepare, which builds
 * once and initialises at each call. When a showing ends through done, that method settles the
 * result, and DoModal reads it from the member rather than from exec.
 */
#include "baseui/DlgBase.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>

#include "baseui/CommandBars.h"
#include "baseui/MfcHelper.h"
#include "baseui/ResourceTable.h"
#include "baseui/WidgetIds.h"

DlgBase::DlgBase(unsigned dialogId, QWidget* parent) : QDialog(parent), m_dialogId(dialogId)
{
    setObjectName(WidgetIds::DialogName(dialogId));
}

DlgBase::~DlgBase() = default;

bool DlgBase::BuildControls()
{
    return true;
}

bool DlgBase::OnInitDialog()
{
    m_initDone = true;
    return true;
}

std::wstring DlgBase::GetToolTipText(int)
{
    return std::wstring();
}

bool DlgBase::Prepare()
{
    if (!m_built) {
        // m_built is set only on success, so a failed build is tried again at the next call.
        if (!BuildControls())
            return false;
        m_built = true;
    }
    OnInitDialog();
    OnShowingBegin();
    return true;
}

int DlgBase::DoModal()
{
    m_accelerators = false;
    // Marks that no result came yet, so that an EndDialog call inside Prepare can be told from
    // none.
    m_modalResult = kNotEnded;
    if (!Prepare())
        return -1;
    // EndDialog from OnInitDialog ends the showing before the dialog appears.
    if (m_modalResult != kNotEnded)
        return m_modalResult;
    // Hiding the dialog ends exec without done; the result then stays 2, as for Cancel.
    m_modalResult = 2;
    exec();
    return m_modalResult;
}

bool DlgBase::BaseCreate()
{
    if (m_exists)
        return true;
    if (!Prepare())
        return false;
    m_exists = true;
    return true;
}

void DlgBase::EndDialog(int result)
{
    m_endResult = result;
    m_endResultSet = true;
    done(result);
}

void DlgBase::done(int result)
{
    // A result from EndDialog passes unchanged: EndDialog(7) gives 7, while a plain done(7) gives
    // 2.
    m_modalResult = m_endResultSet ? m_endResult : (result == QDialog::Accepted ? 1 : 2);
    m_endResultSet = false;
    if (m_showing) {
        // Cleared before the hook, so a done called from within it does not run the hook again.
        m_showing = false;
        OnShowingEnd();
    }
    QDialog::done(result);
}

QWidget* DlgBase::GetDlgItem(int id)
{
    return WidgetIds::FindControl(this, id);
}

bool DlgBase::SetResize(int id, Anchor topLeft, Anchor bottomRight)
{
    return m_anchors.Set(this, id, topLeft, bottomRight);
}

void DlgBase::ResetResize()
{
    m_anchors.Reset();
}

QString DlgBase::ToolTipFor(int id)
{
    if (id <= 0)
        return QString();
    std::wstring text = GetToolTipText(id);
    if (text.empty())
        text = ResourceTable::LoadString(static_cast<unsigned>(id));
    return QString::fromStdWString(text).left(kMaxToolTipLength);
}

bool DlgBase::ShowToolTip(QHelpEvent* help)
{
    // The event comes up from the control under the mouse, which had no tooltip of its own.
    QWidget* control = childAt(help->pos());
    // The widget hit may be an inner part without an id, such as a list's viewport; climb to the
    // nearest one that has an id.
    while (control && control != this && WidgetIds::GetControlId(control) == 0)
        control = control->parentWidget();
    if (!control || control == this)
        return false;
    const QString text = ToolTipFor(WidgetIds::GetControlId(control));
    if (text.isEmpty())
        return false;
    QToolTip::showText(help->globalPos(), text, control);
    return true;
}

bool DlgBase::PassToFrame(QKeyEvent* event)
{
    if (!m_accelerators)
        return false;
    CommandBars* bars = CommandBars::Of(MfcHelper::GetMainWindow());
    if (!bars || !bars->TranslateAccelerator(event))
        return false;
    event->accept();
    return true;
}

bool DlgBase::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && ShowToolTip(static_cast<QHelpEvent*>(event)))
        return true;
    return QDialog::event(event);
}

void DlgBase::keyPressEvent(QKeyEvent* event)
{
    // The frame comes first, so a shortcut it holds on Escape or Enter wins over QDialog's own
    // handling.
    if (!PassToFrame(event))
        QDialog::keyPressEvent(event);
}

void DlgBase::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    m_anchors.Apply(this);
}

void DlgBase::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_showing = true;
}
