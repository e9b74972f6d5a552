#pragma once

#include <QPointer>
#include <QWidget>

#include "baseui/PaneWndIface.h"

// The window of a pane whose content comes later: an empty widget that says which pane it is.
class PlaceholderPane : public PaneWndIface
{
public:
    PlaceholderPane(int titleId, QWidget* parent);
    ~PlaceholderPane() override;

    QWidget* GetWnd() override;
    void DoCreate() override;
    int GetTitleId() const override { return m_titleId; }

private:
    int m_titleId;
    QPointer<QWidget> m_parent;
    QPointer<QWidget> m_window;
};
