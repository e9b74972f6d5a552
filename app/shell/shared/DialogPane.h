#pragma once

#include <functional>
#include <utility>

#include <QPointer>
#include <QWidget>

#include "baseui/PaneWndIface.h"

// Puts a pane dialog into the frame's pane table: the dialog is made (by the factory, else
// with a null parent) when its pane first shows, and the dock that holds it then owns it; one
// never taken by a dock goes with this.
template <class Dialog>
class DialogPane : public PaneWndIface
{
public:
    using Factory = std::function<Dialog*()>;

    explicit DialogPane(int titleId) : DialogPane(titleId, [] { return new Dialog(nullptr); }) {}
    DialogPane(int titleId, Factory make) : m_titleId(titleId), m_make(std::move(make)) {}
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
        m_dialog = m_make();
        m_dialog->SetPaneId(GetPaneId());
        m_dialog->DoCreate();
    }
    int GetTitleId() const override { return m_titleId; }
    Dialog* GetDialog() const { return m_dialog; }

private:
    int m_titleId;
    Factory m_make;
    QPointer<Dialog> m_dialog;
};
