#pragma once

#include <map>

#include "baseui/PaneFuncI.h"

class DockingPaneManager;
class PaneWndIface;

// PaneFuncI on the frame's docking panes and its table of pane windows by id.
class PaneFuncImpl : public PaneFuncI
{
public:
    PaneFuncImpl(DockingPaneManager& panes, const std::map<int, PaneWndIface*>& table);

    void BlinkPane(int paneId) override;
    bool SelectPane(int paneId) override;
    QWidget* GetPaneWnd(int paneId) override;

private:
    DockingPaneManager& m_panes;
    const std::map<int, PaneWndIface*>& m_table;
};
