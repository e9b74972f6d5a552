#pragma once

#include <functional>

#include "baseui/MenuResource.h"

class QAction;
class QMenu;
class QObject;
class QPoint;
class QWidget;

// Fills a QMenu or QMenuBar from a menu resource: separators, submenus (titled with the popup's
// text and filled the same way) and, for each command, the action that the caller makes.
namespace MenuBuilder {

// The entry of one command in the menu; null leaves the command out.
typedef std::function<QAction*(const MenuItem& command, QMenu* menu)> CommandFactory;
// Told of every submenu made, to connect its signals.
typedef std::function<void(QMenu* submenu)> SubmenuObserver;

// Appends the entries to target (a QMenu or a QMenuBar). Commands at the top level of a menu
// bar get a null menu in the factory.
void Fill(QWidget* target, const MenuItems& items, const CommandFactory& makeCommand,
          const SubmenuObserver& observeSubmenu = SubmenuObserver());

// An action that carries its command id (QAction::data, WidgetIds::SetCommandId) but runs
// nothing: for menus that the caller shows with QMenu::exec and reads the chosen id from.
QAction* MakeUnroutedAction(const MenuItem& command, QObject* parent);

// Shows the menu of unrouted actions at a screen point and returns the command id of the entry
// chosen, by a click or otherwise (the keyboard, a test's trigger), in it or its submenus; 0
// for none.
unsigned ExecForCommand(QMenu& menu, const QPoint& screenPoint);

}  // namespace MenuBuilder
