#pragma once

#include "baseui/DlgBase.h"
#include "baseui/PaneWndIface.h"

// A dialog that lives inside a docking pane of the main frame. It is a child widget, not a
// window; Enter and Escape never close it, a click gives it the focus, and the frame's
// shortcuts work in it as in the frame.
//
// Escape (while Escape handling is on) goes back to the frame when the key is not the
// control's own: it leaves the pane when the focus is on a closed combo box, or on a control
// of the pane itself (its child, or grandchild as the editor of a combo box) other than an
// editable edit that holds text. The focus then goes to the pane's window's parent's parent:
// out of the dock to the frame.
class PaneDlgBase : public DlgBase, public PaneWndIface
{
    Q_OBJECT

public:
    PaneDlgBase(unsigned dialogId, QWidget* parent);

    QWidget* GetWnd() override { return this; }
    void DoCreate() override { BaseCreate(); }

public slots:
    void accept() override {}
    void reject() override {}

protected:
    // True when Escape pressed on the control should leave the pane (above); the focus has
    // then moved.
    bool ProcessEscapeKey(QWidget* target);
    void keyPressEvent(QKeyEvent* event) override;

    bool m_escapeHandling = true;
};
