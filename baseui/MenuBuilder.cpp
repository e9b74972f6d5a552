/*
 * Turns a tree of menu entries into Qt actions on a menu or menu bar, and runs a finished menu to
 * get back one command id. Fill walks the tree depth first and leaves the making of command
 * actions to the caller's factory. MakeUnroutedAction suits such a factory: it stores the id
 * through WidgetIds, and ExecForCommand reads it back from the chosen action.
 */
#include "baseui/MenuBuilder.h"

#include <QAction>
#include <QMenu>

#include "baseui/ActionText.h"
#include "baseui/WidgetIds.h"

namespace MenuBuilder {

void Fill(QWidget* target, const MenuItems& items, const CommandFactory& makeCommand,
          const SubmenuObserver& observeSubmenu)
{
    QMenu* menu = qobject_cast<QMenu*>(target);
    for (const MenuItem& item : items) {
        switch (item.kind) {
            case MenuItem::Kind::Separator: {
                auto* separator = new QAction(target);
                separator->setSeparator(true);
                target->addAction(separator);
                break;
            }
            case MenuItem::Kind::Popup: {
                auto* submenu = new QMenu(QString::fromStdWString(item.text), target);
                target->addAction(submenu->menuAction());
                // The submenu is filled before the observer is told of it, so its entries are
                // already in place, and a nested submenu is reported before the one that holds it.
                Fill(submenu, item.items, makeCommand, observeSubmenu);
                if (observeSubmenu)
                    observeSubmenu(submenu);
                break;
            }
            case MenuItem::Kind::Command:
                if (QAction* action = makeCommand(item, menu))
                    target->addAction(action);
                break;
        }
    }
}

QAction* MakeUnroutedAction(const MenuItem& command, QObject* parent)
{
    auto* action = new QAction(parent);
    ActionText::Apply(action, command.text);
    action->setData(command.id);
    action->setObjectName(WidgetIds::CommandName(command.id));
    WidgetIds::SetCommandId(action, command.id);
    return action;
}

unsigned ExecForCommand(QMenu& menu, const QPoint& screenPoint)
{
    // exec answers for clicks; an action triggered otherwise is caught here.
    QAction* triggered = nullptr;
    const auto remember = [&triggered](QAction* action) { triggered = action; };
    QObject::connect(&menu, &QMenu::triggered, &menu, remember);
    // The search is recursive and Fill makes each submenu a child of the menu above it, so
    // submenus at every depth are connected.
    for (QMenu* submenu : menu.findChildren<QMenu*>())
        QObject::connect(submenu, &QMenu::triggered, &menu, remember);
    QAction* chosen = menu.exec(screenPoint);
    if (!chosen)
        chosen = triggered;
    return chosen ? WidgetIds::GetCommandId(chosen) : 0;
}

}  // namespace MenuBuilder
