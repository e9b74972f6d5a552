#pragma once

#include <string>

#include <QDialog>

#include "baseui/DlgAnchors.h"

class QHelpEvent;

// The base of every dialog. A dialog makes its controls in code, once, in BuildControls,
// naming each by its id (WidgetIds::SetControlId: objectName "1651"); the dialog itself is
// named "dlg-<id>". OnInitDialog then fills them before the dialog appears: at each DoModal,
// and once for modeless use (BaseCreate).
//
// Showings: DoModal runs the dialog modally and ends with its result: 1 (OK), 2 (Cancel,
// Escape or the close button), n after EndDialog(n), -1 when BuildControls failed. EndDialog
// called from OnInitDialog ends a modal showing before the dialog appears.
// BaseCreate makes the window for modeless use without showing it; a second call while it
// exists does nothing. A showing ends with done() (OK, Cancel, EndDialog, close).
//
// While modeless (and in panes), keys that no control takes reach the main frame's shortcuts
// (CommandBars::TranslateAccelerator); editors keep their editing keys, and a modal dialog
// passes nothing on. A control's tooltip, when it sets none itself, is GetToolTipText of its
// id, else the string of that id, cut to 79 characters.
//
// Controls placed by geometry can follow the dialog's size through anchor rules (SetResize);
// controls in Qt layouts need none. GUI thread only.
class DlgBase : public QDialog
{
    Q_OBJECT

public:
    typedef DlgAnchors::Anchor Anchor;
    static constexpr int kMaxToolTipLength = 79;

    DlgBase(unsigned dialogId, QWidget* parent);
    ~DlgBase() override;

    int GetDlgID() const { return static_cast<int>(m_dialogId); }
    bool IsInitDone() const { return m_initDone; }

    virtual int DoModal();
    // Ends the showing; DoModal returns the result.
    void EndDialog(int result);

    // The control of that id; the dialog for 0; null when there is none.
    QWidget* GetDlgItem(int id);
    // Anchors the control's corners to the dialog from its place now (DlgAnchors).
    bool SetResize(int id, Anchor topLeft, Anchor bottomRight);
    // Forgets the anchor rules, so that rules set again start from the present places (after
    // a splitter has moved controls).
    void ResetResize();

    // The tooltip text shown for the control: GetToolTipText, else the string of the id, cut
    // to kMaxToolTipLength; empty when there is none.
    QString ToolTipFor(int id);

protected:
    // Makes the controls; false when the dialog cannot be made. Runs once.
    virtual bool BuildControls();
    // Fills the controls before the dialog appears; derived dialogs call the base first.
    virtual bool OnInitDialog();
    virtual std::wstring GetToolTipText(int id);
    // Makes the window for modeless use (see the class comment); false when it cannot be made.
    bool BaseCreate();
    // Called when the window is made (after OnInitDialog) and when a showing ends (done).
    virtual void OnShowingBegin() {}
    virtual void OnShowingEnd() {}
    // Offers the key to the main frame's shortcuts when they are on; true when one took it.
    bool PassToFrame(QKeyEvent* event);
    // True from the dialog's showing until the end of that showing.
    bool IsShowing() const { return m_showing; }

    void done(int result) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool Prepare();
    bool ShowToolTip(QHelpEvent* help);

    unsigned m_dialogId;
    bool m_initDone = false;
    bool m_accelerators = true;
    bool m_built = false;
    bool m_exists = false;
    bool m_showing = false;
    static constexpr int kNotEnded = -0x7fffffff;
    bool m_endResultSet = false;
    int m_endResult = 0;
    int m_modalResult = 2;
    DlgAnchors m_anchors;
};
