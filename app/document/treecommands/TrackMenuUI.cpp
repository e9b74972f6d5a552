/*
 * Routes the Track menu's command ids to the edits that carry them out. RegisterCommands
 * subscribes one handler to run commands and one to enable them, both over the whole id range.
 * Each reads the selection from the shared tracks state when called, and both check the same work
 * object, so a command that arrives while work is busy is dropped even if its menu item was drawn
 * enabled.
 */
#include "app/document/treecommands/TrackMenuUI.h"

#include <vector>

#include "app/document/bus/StatusNote.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "app/document/treecommands/DocumentFilesI.h"
#include "app/document/treecommands/RestructureSelectedFiles.h"
#include "app/document/treecommands/ReverseTracks.h"
#include "app/document/treecommands/TrackTreeEdits.h"
#include "baseui/CmdUI.h"
#include "baseui/MainFrameI.h"

TrackMenuUI::TrackMenuUI(DocumentFilesI& files, RestructureUiI& ui)
    : TrackMenuUI(files, ui, BackgroundWork::Instance())
{}

TrackMenuUI::TrackMenuUI(DocumentFilesI& files, RestructureUiI& ui, BackgroundWork& work)
    : m_files(files), m_ui(ui), m_work(work)
{}

void TrackMenuUI::RegisterCommands(MainFrameI& frame)
{
    frame.SubscribeCommand(FIRST_COMMAND, LAST_COMMAND, [this](unsigned id) { OnCommand(id); });
    frame.SubscribeCommandUI(FIRST_COMMAND, LAST_COMMAND,
                             [this](CmdUI* state) { OnUpdateCommand(state); });
}

void TrackMenuUI::OnCommand(unsigned id)
{
    // The document stands still while work reads it.
    if (m_work.IsBusy())
        return;
    switch (id) {
        case CMD_RESTRUCTURE:
            RestructureSelectedFiles(m_ui, m_work);
            break;
        case CMD_MERGE: {
            std::vector<int> ids;
            TracksStateHolderImpl::Instance().GetTracksState().GetActiveTracks(ids);
            // The ids are collected before the call, so the merge gets its own list of the
            // selected tracks.
            m_files.CreateFileFromTracks(ids, DocumentFilesI::Created());
            break;
        }
        case CMD_BREAK:
            AtCurrentPoint(&TrackTreeEdits::SplitSegmentAtPoint);
            break;
        case CMD_JOIN:
            AtCurrentPoint(&TrackTreeEdits::JoinAdjacentSegment);
            break;
        case CMD_REVERSE:
            ReverseSelectedTracks(m_work);
            break;
        default:
            break;
    }
}

void TrackMenuUI::AtCurrentPoint(void (*edit)(int, int))
{
    const std::pair<int, int> point =
        TracksStateHolderImpl::Instance().GetTracksState().GetCurrentPoint();
    // A negative track or index means that no current point is set. This is checked here because
    // the menu enables break and join by the selection alone.
    if (point.first >= 0 && point.second >= 0)
        edit(point.first, point.second);
    else
        StatusNote::Show(L"There is no current point: choose one in the point list or on the map.");
}

void TrackMenuUI::OnUpdateCommand(CmdUI* state)
{
    const unsigned id = state->GetId();
    // The subscribed range is wider than the commands in use; other ids keep the state they came
    // with.
    if (id < CMD_RESTRUCTURE || id > CMD_REVERSE)
        return;
    const int selected = TracksStateHolderImpl::Instance().GetTracksState().GetActiveCount();
    // Merge needs two selected tracks, the other commands one: with a single track selected, merge
    // alone is disabled.
    state->Enable(!m_work.IsBusy() && (id == CMD_MERGE ? selected > 1 : selected >= 1));
}
