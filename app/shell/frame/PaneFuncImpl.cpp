/*
 * Answers pane requests by id from the docking manager and a window table that it only refers to,
 * so both must outlive it.
 */
#include "app/shell/frame/PaneFuncImpl.h"

#include <QMainWindow>

#include "baseui/DockingPane.h"
#include "baseui/DockingPaneManager.h"
#include "baseui/PaneWndIface.h"

PaneFuncImpl::PaneFuncImpl(DockingPaneManager& panes, const std::map<int, PaneWndIface*>& table)
    : m_panes(panes), m_table(table)
{}

void PaneFuncImpl::BlinkPane(int paneId)
{
    // An open pane that has the focus is not blinked.
    const DockingPane* pane = m_panes.FindPane(paneId);
    if (pane && (pane->IsCollapsed() || !pane->HasFocus()))
        m_panes.BlinkPane(paneId, true);
}

bool PaneFuncImpl::SelectPane(int paneId)
{
    if (!m_panes.FindPane(paneId))
        return false;
    m_panes.SelectPane(paneId);
    return true;
}

QWidget* PaneFuncImpl::GetPaneWnd(int paneId)
{
    if (m_table.empty())
        return nullptr;
    // Id 0 means the entry with the lowest id: in a table of 2 and 5 it gives 2.
    const auto it = paneId == 0 ? m_table.begin() : m_table.find(paneId);
    return it == m_table.end() || !it->second ? nullptr : it->second->GetWnd();
}
