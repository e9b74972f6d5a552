#include "baseui/CmdUI.h"

#include <QAction>
#include <QActionGroup>

#include "baseui/ActionText.h"

CmdUI::CmdUI(unsigned id, QAction* action) : m_id(id), m_action(action)
{
    if (m_action) {
        m_enabled = m_action->isEnabled();
        m_shown = m_action->isVisible();
    }
}

void CmdUI::Enable(bool on)
{
    m_enabled = on;
    if (m_action)
        m_action->setEnabled(on);
}

void CmdUI::SetCheck(int check)
{
    m_check = check;
    if (!m_action)
        return;
    m_action->setCheckable(true);
    m_action->setChecked(check != 0);
}

void CmdUI::SetRadio(bool on)
{
    m_check = on ? 1 : 0;
    if (!m_action)
        return;
    // Menus draw a radio mark for the actions of an exclusive group; a group of one keeps the
    // command free of its neighbours.
    if (!m_action->actionGroup()) {
        auto* group = new QActionGroup(m_action);
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        group->addAction(m_action);
    }
    m_action->setCheckable(true);
    m_action->setChecked(on);
}

void CmdUI::SetText(const std::wstring& text)
{
    m_text = text;
    if (m_action)
        ActionText::Apply(m_action, text);
}

void CmdUI::Show(bool on)
{
    m_shown = on;
    if (m_action)
        m_action->setVisible(on);
}
