#pragma once

#include <string>

#include <QMenu>

class QPoint;
class QWidget;

// The header's context menu of a report's columns (ReportColumns): a submenu with a check box
// for each column of the column list, then entries of their own. Each entry carries its
// command, numbered as ReportColumns::ProcessCommand reads them: the columns 1 on, in their
// order.
class ReportColumnsMenu
{
public:
    ReportColumnsMenu(QWidget* parent, const std::wstring& columnsTitle);

    // The next column: checked when shown, greyed when it cannot be hidden.
    void AddColumn(const QString& title, bool visible, bool removable);
    // An entry after the columns; none for an empty text.
    void AddEntry(const std::wstring& text, int command);
    // Shows the menu at the screen point; the chosen entry's command, 0 for none.
    int Exec(const QPoint& screenPoint);

private:
    QMenu m_menu;
    QMenu* m_columns;
    int m_count = 0;
};
