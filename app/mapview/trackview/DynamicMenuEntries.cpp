/*
 * Rebuilds the run of generated entries behind a placeholder action. The old run is recognised by
 * object names and ends at the first action with another name or an id outside the range, so fixed
 * entries after it stay.
 */
#include "app/mapview/trackview/DynamicMenuEntries.h"

#include <QAction>
#include <QMenu>
#include <QString>

namespace {

// "cmd-33050" gives 33050; a name without the prefix or with no number after it gives -1.
int CommandIdOf(const QAction& action)
{
    const QString name = action.objectName();
    if (!name.startsWith(QStringLiteral("cmd-")))
        return -1;
    bool ok = false;
    const int id = name.mid(4).toInt(&ok);
    return ok ? id : -1;
}

}  // namespace

void RefillAfterPlaceholder(QMenu& menu, QAction& placeholder, int firstId, int lastId,
                            const std::vector<DynamicMenuEntry>& entries)
{
    QList<QAction*> actions = menu.actions();
    int position = actions.indexOf(&placeholder);
    if (position < 0)
        return;
    for (int i = position + 1; i < actions.size(); ++i) {
        const int id = CommandIdOf(*actions[i]);
        if (id < firstId || id > lastId)
            break;
        menu.removeAction(actions[i]);
        delete actions[i];
    }
    placeholder.setVisible(false);
    // Read again because the earlier list still holds pointers to the deleted actions.
    actions = menu.actions();
    // Inserting each entry before this same action keeps their order; null appends them at the
    // menu's end.
    QAction* before = position + 1 < actions.size() ? actions[position + 1] : nullptr;
    for (const DynamicMenuEntry& entry : entries) {
        // An id past the range would run into the commands of another module.
        if (entry.commandId < firstId || entry.commandId > lastId)
            continue;
        auto* action = new QAction(QString::fromStdWString(entry.caption), &menu);
        action->setObjectName(QStringLiteral("cmd-%1").arg(entry.commandId));
        action->setData(entry.commandId);
        action->setCheckable(true);
        action->setChecked(entry.checked);
        menu.insertAction(before, action);
    }
}
