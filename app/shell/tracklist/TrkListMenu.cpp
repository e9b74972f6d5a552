// The context menu of the track list.
#include <QAbstractItemView>
#include <QMenu>
#include <QPointer>

#include "app/document/files/TracksFileUI.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/document/tree/TrackViewSeam.h"
#include "app/document/treecommands/TrackMenuUI.h"
#include "app/document/treecommands/TrackTreeEdits.h"
#include "app/shell/shared/AppServices.h"
#include "app/shell/tracklist/TrackDeletion.h"
#include "app/shell/tracklist/TrackTreeModel.h"
#include "app/shell/tracklist/TrkList.h"
#include "baseui/ActionText.h"
#include "baseui/MenuBuilder.h"
#include "baseui/ResourceTable.h"

std::unique_ptr<QMenu> TrkList::MakeContextMenu()
{
    auto menu = std::make_unique<QMenu>(this);
    menu->setObjectName(QStringLiteral("menu-%1").arg(CONTEXT_MENU));
    MenuItems items;
    if (!ResourceTable::LoadMenu(CONTEXT_MENU, items))
        return menu;
    const int selected = static_cast<int>(Selection().size());
    const bool closesOnly =
        TrackDeletion::PartsToDelete(TrackTreeHolder::Instance(), Selection()).empty();
    MenuBuilder::Fill(menu.get(), items, [&](const MenuItem& command, QMenu* parent) -> QAction* {
        if (command.id == CMD_REMOVE)
            return nullptr;
        QAction* action = MenuBuilder::MakeUnroutedAction(command, parent);
        if (command.id == CMD_DELETE && closesOnly)
            ActionText::Apply(action, ResourceTable::LoadString(CLOSE_TEXT));
        if (command.id == CMD_MERGE || command.id == CMD_JOIN)
            action->setEnabled(selected > 1);
        else if (command.id == CMD_RENAME)
            action->setEnabled(selected == 1);
        return action;
    });
    return menu;
}

void TrkList::ShowContextMenu(const QPoint& screenPoint, bool onRow)
{
    if (!onRow || Selection().empty())
        return;
    const std::unique_ptr<QMenu> menu = MakeContextMenu();
    if (const unsigned id = MenuBuilder::ExecForCommand(*menu, screenPoint))
        RunCommand(static_cast<int>(id));
}

void TrkList::RunCommand(int id)
{
    switch (id) {
        case CMD_LOCATE:
            TrackViewSeam::ZoomToTracks(Selection());
            break;
        case CMD_SAVE_AS:
            m_files.OnCommand(TracksFileUI::CMD_SAVE_AS);
            break;
        case CMD_RENAME:
            RenameFocused();
            break;
        case CMD_DELETE:
            DeleteSelected();
            break;
        case CMD_MERGE:
            // The merge may enter at a later tick, when the list may be gone.
            m_files.CreateFileFromTracks(Selection(), [list = QPointer<TrkList>(this)](int file) {
                const QModelIndex row = list ? list->GetTrackModel()->IndexOf(file) : QModelIndex();
                if (row.isValid())
                    list->GetView()->selectionModel()->setCurrentIndex(
                        row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            });
            break;
        case CMD_REVERSE:
            if (m_sendCommand)
                m_sendCommand(TrackMenuUI::CMD_REVERSE);
            break;
        case CMD_JOIN:
            TrackTreeEdits::JoinSelectedSegments(Selection(), AppServices::GetRestructureUi());
            break;
        default:
            break;
    }
}
