// The command routing of the track file commands: what each command does and how it shows.
#include <vector>

#include "app/document/export/ExportTracks.h"
#include "app/document/files/FileResources.h"
#include "app/document/files/TracksFileUI.h"
#include "app/document/model/TrackPtNavI.h"
#include "app/document/tree/TrackNaming.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "baseui/AppMessageBox.h"
#include "baseui/CmdUI.h"
#include "baseui/MainFrameI.h"
#include "commonui/MruHelper.h"
#include "commonui/Translator.h"
#include "trackbase/TrackTreeAlg.h"

namespace {

std::vector<int> SelectedIds()
{
    std::vector<int> ids;
    TracksStateHolderImpl::Instance().GetTracksState().GetActiveTracks(ids);
    return ids;
}

std::vector<int> FilesOf(const std::vector<int>& ids)
{
    return TrackTreeAlg(TrackTreeHolder::Instance().GetReader().get()).GetParentFileIds(ids);
}

// True at the first track with a valid point. Ids without a track are passed over, so a selection
// made up of such ids counts as having no valid points.
bool HasValidPoints(const std::vector<int>& ids)
{
    for (int id : ids) {
        const auto track = TrackTreeHolder::Instance().GetTrack(id);
        if (track && track->GetNav().GetValidCount() > 0)
            return true;
    }
    return false;
}

// In a menu text the tab parts the label from the shortcut, which is drawn in a column of its own.
std::wstring WithShortcut(const std::wstring& text)
{
    return text + L"\t" + Translator::LoadStr(FileStringId::SAVE_SHORTCUT);
}

// Empty for an id without attributes, so a menu text can be built all the same.
std::wstring FilePath(int fileId)
{
    const auto attr = TrackTreeHolder::Instance().GetFileAttr(fileId);
    return attr ? attr->path : std::wstring();
}

}  // namespace

void TracksFileUI::RegisterCommands(MainFrameI* frame)
{
    // The whole range first: the recent-file list routes its ids within it afterwards, and
    // the later subscription wins.
    if (frame) {
        frame->SubscribeCommand(FIRST_COMMAND, LAST_COMMAND,
                                [this](unsigned id) { OnCommand(id); });
        frame->SubscribeCommandUI(FIRST_COMMAND, LAST_COMMAND,
                                  [this](CmdUI* state) { OnCommandUI(state); });
    }
    // Made without a frame too, so m_mru is set however this is called.
    m_mru = std::make_unique<MruHelper>(FIRST_RECENT, LAST_RECENT, L"Tracks", frame);
    m_mru->SetCallback([this](const std::wstring& path) { m_queue.OpenFile(path); });
}

void TracksFileUI::OnCommand(unsigned id)
{
    switch (id) {
        case CMD_OPEN: {
            std::vector<std::wstring> paths;
            const int type = m_ui.AskOpenPaths(paths);
            // A negative type or an empty list opens nothing. Type 0 is let through, as it stands
            // for detecting each file's format.
            if (type >= 0 && !paths.empty())
                m_queue.OpenFiles(paths, static_cast<TrackFileType>(type));
            break;
        }
        case CMD_SAVE_AS:
            SaveSelectionAs();
            break;
        case CMD_SAVE:
            // Several selected segments of one file lead to that file. The first file that is
            // refused, for instance by a cancelled dialog, ends the command, while those already
            // queued are still written.
            for (int fileId : FilesOf(SelectedIds())) {
                if (!SaveFile(fileId, true))
                    break;
            }
            break;
        case CMD_SAVE_ALL:
            // Saves without asking first, and the empty Done means that no one is told of the end.
            QuerySaveAll(false, Done());
            break;
        case CMD_EXPORT: {
            const std::vector<int> selected = SelectedIds();
            ExportTracks(FilesOf(selected), selected, m_ui);
            break;
        }
        default:
            break;
    }
}

void TracksFileUI::SaveSelectionAs()
{
    const std::vector<int> selected = SelectedIds();
    if (selected.empty())
        return;
    // A whole file is saved as it is, its points without a fix too.
    if (selected.size() == 1 && TrackTreeHolder::Instance().GetReader()->IsFile(selected[0])) {
        // Passing false makes SaveFile ask for a path even when the file has one.
        SaveFile(selected[0], false);
        return;
    }
    // A merge takes the valid points only.
    if (!HasValidPoints(selected)) {
        m_ui.ShowMessage(Translator::LoadStr(FileStringId::NO_VALID_POINTS),
                         AppMessageBox::Ok | AppMessageBox::IconWarning);
        return;
    }
    std::wstring path = TrackNaming::MergedFileName(selected);
    // The path is settled before the merge, so a cancelled dialog leaves the document as it was.
    // The merged file has no id yet, hence -1.
    if (!m_ui.AskSavePath(path) || !CheckPathFree(-1, path))
        return;
    // A merge that builds no file has nothing to save and says nothing, as the merge command.
    CreateFileFromTracks(selected, [this, path](int fileId) {
        // The new file becomes the active one as soon as its save is queued, not once it is
        // written. If the save is refused, the file stays in the document and the selection is
        // left alone.
        if (fileId >= 0 && Save(fileId, path))
            TracksStateHolderImpl::Instance().SetActiveTrack(fileId);
    });
}

bool TracksFileUI::AnyFileUnsaved()
{
    std::vector<int> files;
    TrackTreeHolder::Instance().GetReader()->GetIds(TrackTreeElemI::FILE, files);
    for (int id : files) {
        const auto attr = TrackTreeHolder::Instance().GetFileAttr(id);
        // NEVER_SAVED differs from UNCHANGED too, so a merged file that was not yet written counts
        // as unsaved.
        if (attr && attr->modified != TrackFileAttr::UNCHANGED)
            return true;
    }
    return false;
}

void TracksFileUI::OnCommandUI(CmdUI* state)
{
    // Enabled first, so a command in the range without a rule below, such as CMD_OPEN, stays
    // available.
    state->Enable(true);
    const unsigned id = state->GetId();
    if (id == CMD_SAVE_ALL) {
        state->Enable(AnyFileUnsaved());
        return;
    }
    if (id != CMD_SAVE_AS && id != CMD_SAVE && id != CMD_EXPORT)
        return;
    const std::vector<int> selected = SelectedIds();
    const std::vector<int> files = FilesOf(selected);
    if (id == CMD_EXPORT) {
        state->Enable(!selected.empty());
    } else if (id == CMD_SAVE) {
        state->Enable(!selected.empty());
        // The text follows the number of files the selection reaches, not the number of selected
        // items: two segments of one file show that file's name, segments of two files show the
        // general text.
        if (files.size() == 1)
            state->SetText(WithShortcut(
                Translator::Format(FileStringId::SAVE_FILE, ShortName(FilePath(files[0])))));
        else if (files.size() > 1)
            state->SetText(WithShortcut(Translator::LoadStr(FileStringId::SAVE_SELECTED)));
        else
            state->SetText(WithShortcut(Translator::LoadStr(FileStringId::SAVE)));
    } else {
        state->Enable(!selected.empty());
        // The order of the tests matters. With file 3 selected, files is {3} and the file's own
        // name is shown; with its segment 5 alone, the segment's name; with segments 5 and 6,
        // neither of the first two tests holds and the general text is used.
        if (files.size() == 1 && selected[0] == files[0])
            state->SetText(
                Translator::Format(FileStringId::SAVE_FILE_AS, ShortName(FilePath(files[0]))));
        else if (files.size() == 1 && selected.size() == 1)
            state->SetText(Translator::Format(
                FileStringId::SAVE_FILE_AS,
                TrackTreeHolder::Instance().GetReader()->GetNode(selected[0]).name));
        else if (!files.empty())
            state->SetText(Translator::LoadStr(FileStringId::SAVE_SELECTED_AS));
        else
            state->SetText(Translator::LoadStr(FileStringId::SAVE_AS));
    }
}
