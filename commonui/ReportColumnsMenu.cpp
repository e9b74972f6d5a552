/*
 * Builds a popup menu of checkable columns and further entries, runs it modally and turns the
 * chosen action into an int. Each action carries its command as its data: columns get a running
 * number, entries the number their caller passes, and Exec reads it back.
 */
#include "commonui/ReportColumnsMenu.h"

#include <QAction>

ReportColumnsMenu::ReportColumnsMenu(QWidget* parent, const std::wstring& columnsTitle)
    : m_menu(parent), m_columns(m_menu.addMenu(QString::fromStdWString(columnsTitle)))
{
    m_columns->setObjectName("columns");
}

void ReportColumnsMenu::AddColumn(const QString& title, bool visible, bool removable)
{
    QAction* action = m_columns->addAction(title);
    // Incremented before use, so that the first column gets 1 and no column gets 0, Exec's answer
    // for no choice.
    action->setData(++m_count);
    action->setCheckable(true);
    action->setChecked(visible);
    action->setEnabled(removable);
}

void ReportColumnsMenu::AddEntry(const std::wstring& text, int command)
{
    if (!text.empty())
        m_menu.addAction(QString::fromStdWString(text))->setData(command);
}

int ReportColumnsMenu::Exec(const QPoint& screenPoint)
{
    // exec answers for clicks; an action triggered otherwise (keyboard, tests) is caught here.
    QAction* triggered = nullptr;
    auto remember = [&triggered](QAction* action) { triggered = action; };
    QObject::connect(&m_menu, &QMenu::triggered, &m_menu, remember);
    QObject::connect(m_columns, &QMenu::triggered, &m_menu, remember);
    QAction* chosen = m_menu.exec(screenPoint);
    if (!chosen)
        chosen = triggered;
    return chosen ? chosen->data().toInt() : 0;
}
