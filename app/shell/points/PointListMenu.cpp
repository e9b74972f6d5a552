/*
 * Builds the context menu for one row and carries out the chosen entry. Make reads the row's point
 * through the navigator and sets each entry's state from its position code and validity; Run takes
 * a track and a point index, not a row, and hands the edit to TrackPointEdits.
 */
#include "app/shell/points/PointListMenu.h"

#include <utility>

#include <QMenu>

#include "app/document/tree/TrackTreeHolder.h"
#include "app/document/treecommands/TrackPointEdits.h"
#include "app/shell/points/PtListNav.h"
#include "baseui/MenuBuilder.h"
#include "baseui/ResourceTable.h"

std::unique_ptr<QMenu> PointListMenu::Make(QWidget* list, PtListNavI& nav, int row)
{
    TrackPointEx point;
    const int code = nav.GetPoint(row, point);
    MenuItems items;
    // GetPoint leaves the point unfilled for NO_POINT, so it must not be read past this check.
    if (code == TrackTreeHolder::NO_POINT || !ResourceTable::LoadMenu(CONTEXT_MENU, items))
        return nullptr;
    auto menu = std::make_unique<QMenu>(list);
    menu->setObjectName(QStringLiteral("menu-%1").arg(CONTEXT_MENU));
    const bool atEnd = code == TrackTreeHolder::FIRST_POINT || code == TrackTreeHolder::LAST_POINT;
    MenuBuilder::Fill(menu.get(), items, [&](const MenuItem& command, QMenu* parent) -> QAction* {
        // Both ids are in the registered menu; returning null gives them no action.
        if (command.id == CMD_SELECTION_START || command.id == CMD_SELECTION_END)
            return nullptr;
        QAction* action = MenuBuilder::MakeUnroutedAction(command, parent);
        if (command.id == CMD_ADD_BREAK)
            action->setEnabled(!atEnd);
        else if (command.id == CMD_REMOVE_BREAK)
            action->setEnabled(atEnd);
        else if (command.id == CMD_RESTORE)
            action->setEnabled(!point.IsValid());
        else if (command.id == CMD_REMOVE)
            action->setEnabled(point.IsValid());
        return action;
    });
    return menu;
}

void PointListMenu::Run(Id id, int track, int index)
{
    using TrackPointEdits::PointCommand;
    // Delete maps to Erase, while Remove is the edit that Restore is paired with. An id outside
    // this table matches nothing.
    static const std::pair<Id, PointCommand> kCommands[] = {
        {CMD_REMOVE, PointCommand::Remove},
        {CMD_DELETE, PointCommand::Erase},
        {CMD_RESTORE, PointCommand::Restore},
        {CMD_ADD_BREAK, PointCommand::AddBreak},
        {CMD_REMOVE_BREAK, PointCommand::RemoveBreak}};
    for (const auto& entry : kCommands) {
        if (entry.first == id)
            TrackPointEdits::RunPointCommand(entry.second, track, index);
    }
}
