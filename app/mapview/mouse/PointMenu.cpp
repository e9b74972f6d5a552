/*
 * Serves the context menu of a track point in three steps. GetStates reads the point and decides
 * which commands apply, Build makes a menu with those enabled, and Run turns the chosen id into an
 * edit. The menu is shown between the last two, and Run needs the same track and index that
 * GetStates was given.
 */
#include "app/mapview/mouse/PointMenu.h"

#include <utility>

#include <QAction>
#include <QMenu>

#include "app/document/model/TrackI.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/document/treecommands/TrackPointEdits.h"
#include "baseui/MenuBuilder.h"
#include "baseui/ResourceTable.h"
#include "trackbase/TrackPoint.h"

namespace PointMenu {

bool GetStates(int track, int index, States& states)
{
    TrackTreeHolder& holder = TrackTreeHolder::Instance();
    const TrackTreeHolder::PointAddress leaf = holder.ResolveToLeaf(track, index);
    const boost::shared_ptr<TrackI> segment = holder.GetTrack(leaf.first);
    TrackPoint point;
    // The segment is tested before GetPoint uses it; on failure the caller's states stay as they
    // were.
    if (leaf.first <= 0 || !segment || !segment->GetPoint(leaf.second, point))
        return false;
    // In a segment of 5 points, 0 and 4 are ends and 1 to 3 lie inside. Just one of the two break
    // commands is therefore enabled, and a single point counts as an end.
    const bool atEnd = leaf.second == 0 || leaf.second == segment->GetPointCount() - 1;
    states.remove = point.IsValid();
    states.restore = !point.IsValid();
    states.addBreak = !atEnd;
    states.removeBreak = atEnd;
    return true;
}

std::unique_ptr<QMenu> Build(const States& states)
{
    auto menu = std::make_unique<QMenu>();
    MenuItems items;
    ResourceTable::LoadMenu(MENU, items);
    const std::pair<unsigned, bool> enabled[] = {{REMOVE, states.remove},
                                                 {RESTORE, states.restore},
                                                 {ADD_BREAK, states.addBreak},
                                                 {REMOVE_BREAK, states.removeBreak}};
    // The table is captured by reference, so the callback must not be kept after Build returns.
    // Items with other ids keep the state they were made with.
    MenuBuilder::Fill(menu.get(), items, [&enabled](const MenuItem& command, QMenu* parent) {
        QAction* action = MenuBuilder::MakeUnroutedAction(command, parent);
        for (const auto& entry : enabled) {
            if (command.id == entry.first)
                action->setEnabled(entry.second);
        }
        return action;
    });
    return menu;
}

void Run(unsigned command, int track, int index)
{
    using TrackPointEdits::PointCommand;
    static const std::pair<unsigned, PointCommand> kCommands[] = {
        {REMOVE, PointCommand::Remove},
        {RESTORE, PointCommand::Restore},
        {ADD_BREAK, PointCommand::AddBreak},
        {REMOVE_BREAK, PointCommand::RemoveBreak}};
    // The id 0 of a menu closed without a choice matches no entry, so nothing runs.
    for (const auto& entry : kCommands) {
        if (entry.first == command)
            TrackPointEdits::RunPointCommand(entry.second, track, index);
    }
}

}  // namespace PointMenu
