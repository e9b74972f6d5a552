/*
 * Builds the context menu from its resource and carries out the command picked from it. Make reads
 * the selection to set texts and enabled states, while Run asks the list again, so a command acts
 * on what is selected when it runs. Renaming and deleting go back to the list through ListI; the
 * other commands go to the map, the file commands, the tree edits or the command sink.
 */
#include "app/shell/tracklist/TrkListMenu.h"

#include <QMenu>

#include "app/document/files/TracksFileUI.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/document/tree/TrackViewSeam.h"
#include "app/document/treecommands/TrackMenuUI.h"
#include "app/document/treecommands/TrackTreeEdits.h"
#include "app/shell/shared/AppServices.h"
#include "app/shell/tracklist/TrackDeletion.h"
#include "baseui/ActionText.h"
#include "baseui/MenuBuilder.h"
#include "baseui/ResourceTable.h"

TrkListMenu::TrkListMenu(ListI& list, TracksFileUI& files) : m_list(list), m_files(files) {}

std::unique_ptr<QMenu> TrkListMenu::Make(QWidget* list) const
{
    auto menu = std::make_unique<QMenu>(list);
    menu->setObjectName(QStringLiteral("menu-%1").arg(CONTEXT_MENU));
    MenuItems items;
    // If the resource does not load, the caller gets an empty menu, not a null pointer.
    if (!ResourceTable::LoadMenu(CONTEXT_MENU, items))
        return menu;
    const std::vector<int> selection = m_list.Selection();
    const int selected = static_cast<int>(selection.size());
    const bool closesOnly =
        TrackDeletion::PartsToDelete(TrackTreeHolder::Instance(), selection).empty();
    MenuBuilder::Fill(menu.get(), items, [&](const MenuItem& command, QMenu* parent) -> QAction* {
        // Returning no action leaves this entry out of the menu.
        if (command.id == CMD_REMOVE)
            return nullptr;
        QAction* action = MenuBuilder::MakeUnroutedAction(command, parent);
        if (command.id == CMD_DELETE && closesOnly)
            ActionText::Apply(action, ResourceTable::LoadString(CLOSE_TEXT));
        // With one row selected Rename is enabled and Merge and Join are grey; with three it is
        // the other way round; with none all three are grey.
        if (command.id == CMD_MERGE || command.id == CMD_JOIN)
            action->setEnabled(selected > 1);
        else if (command.id == CMD_RENAME)
            action->setEnabled(selected == 1);
        return action;
    });
    return menu;
}

void TrkListMenu::Run(Id id)
{
    switch (id) {
        case CMD_LOCATE:
            TrackViewSeam::ZoomToTracks(m_list.Selection());
            break;
        case CMD_SAVE_AS:
            m_files.OnCommand(TracksFileUI::CMD_SAVE_AS);
            break;
        case CMD_RENAME:
            m_list.RenameFocused();
            break;
        case CMD_DELETE:
            m_list.DeleteSelected();
            break;
        case CMD_MERGE:
            // The callback holds only a weak reference to the token, which dies with this menu
            // object, and checks it before touching the list pointer. Capturing the shared_ptr
            // itself would keep the token alive and defeat the check.
            m_files.CreateFileFromTracks(m_list.Selection(), [alive = std::weak_ptr<int>(m_token),
                                                              list = &m_list](int file) {
                if (!alive.expired())
                    list->FocusFile(file);
            });
            break;
        case CMD_REVERSE:
            // Calling an empty boost::function throws, so without a sink the command is dropped.
            if (m_sendCommand)
                m_sendCommand(TrackMenuUI::CMD_REVERSE);
            break;
        case CMD_JOIN:
            TrackTreeEdits::JoinSelectedSegments(m_list.Selection(),
                                                 AppServices::GetRestructureUi());
            break;
        default:
            break;
    }
}
