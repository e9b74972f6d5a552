// The header's context menu of ReportColumns.
#include <QAction>
#include <QMenu>

#include "commonui/FieldChooserDlg.h"
#include "commonui/ReportColumns.h"
#include "commonui/Translator.h"

void ReportColumns::OnRightClick(const QPoint& screenPoint)
{
    if (!m_control)
        return;
    const std::vector<ReportColumnInfo> columns = GetColumns();
    const int count = static_cast<int>(columns.size());
    QMenu menu(m_control);
    QMenu* columnsMenu =
        menu.addMenu(QString::fromStdWString(Translator::LoadStr(m_settings->GetColumnsStrId())));
    columnsMenu->setObjectName("columns");
    for (int i = 0; i < count; ++i) {
        const ReportColumnInfo& column = columns[static_cast<size_t>(i)];
        QAction* action = columnsMenu->addAction(
            m_control->GetModel()->headerData(column.itemIndex, Qt::Horizontal).toString());
        action->setData(i + 1);
        action->setCheckable(true);
        action->setChecked(column.visible);
        action->setEnabled(!column.unremovable);
    }
    const std::wstring chooser = Translator::LoadStr(m_settings->GetFieldChooserStrId());
    if (m_fieldChooser && !chooser.empty())
        menu.addAction(QString::fromStdWString(chooser))->setData(count + 1);
    const std::wstring restore = Translator::LoadStr(m_settings->GetRestoreStrId());
    if (!restore.empty())
        menu.addAction(QString::fromStdWString(restore))->setData(count + 2);

    // exec answers for clicks; an action triggered otherwise (keyboard, tests) is caught here.
    QAction* triggered = nullptr;
    auto remember = [&triggered](QAction* action) { triggered = action; };
    QObject::connect(&menu, &QMenu::triggered, &menu, remember);
    QObject::connect(columnsMenu, &QMenu::triggered, &menu, remember);
    QAction* chosen = menu.exec(screenPoint);
    if (!chosen)
        chosen = triggered;
    ProcessCommand(chosen ? chosen->data().toInt() : 0, count);
}

bool ReportColumns::ProcessCommand(int id, int count)
{
    if (id >= 1 && id <= count) {
        RemoveColumn(id - 1);
        return true;
    }
    if (id == count + 1 && m_fieldChooser) {
        UpdateFieldChooser();
        m_fieldChooser->show();
        return true;
    }
    if (id == count + 2) {
        m_control->BeginUpdate();
        AddAllColumns(m_defaultLayout, true);
        m_control->EndUpdate();
        return true;
    }
    return false;
}
