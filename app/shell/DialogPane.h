#pragma once

#include <functional>

#include <QPointer>
#include <QWidget>

#include "baseui/PaneWndIface.h"

// Puts a pane dialog into the frame's pane table: the dialog is made when its pane first
// shows, and the dock that holds it then owns it; one never taken by a dock goes with this.
template <class Dialog>
class DialogPane : public PaneWndIface
{
public:
    explicit DialogPane(int titleId) : m_titleId(titleId) {}
    ~DialogPane() override
    {
        if (m_dialog && !m_dialog->parent())
            delete m_dialog;
    }
    DialogPane(const DialogPane&) = delete;
    DialogPane& operator=(const DialogPane&) = delete;

    QWidget* GetWnd() override { return m_dialog; }
    void DoCreate() override
    {
        if (m_dialog)
            return;
        m_dialog = new Dialog(nullptr);
        m_dialog->DoCreate();
    }
    int GetTitleId() const override { return m_titleId; }
    Dialog* GetDialog() const { return m_dialog; }

private:
    int m_titleId;
    QPointer<Dialog> m_dialog;
};
