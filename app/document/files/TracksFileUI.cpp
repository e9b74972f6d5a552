/*
 * Carries out the open, save, merge, export and rename commands and keeps a file's attributes in
 * step with the disk. A loaded file goes from OnOpenFinished through EnterLoaded to EnterFile,
 * which adds it to the document and tells the listeners; a merge computed by the background work
 * ends in EnterFile as well. A save passes the questions and checks in SaveFile, is queued by Save
 * and comes back in OnSaved. Saves and merges may end after the call that began them, so their
 * results arrive through callbacks.
 */
#include "app/document/files/TracksFileUI.h"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/make_shared.hpp>

#include "app/document/bus/GEventManagerImpl.h"
#include "app/document/export/ExportResources.h"
#include "app/document/export/ExportTracks.h"
#include "app/document/files/FileMenuTexts.h"
#include "app/document/files/FileRename.h"
#include "app/document/files/FileResources.h"
#include "app/document/model/PreparedFile.h"
#include "app/document/model/TrackFileBuilder.h"
#include "app/document/model/TrackPtNavI.h"
#include "app/document/tree/TrackNaming.h"
#include "app/document/tree/TrackTreeEventDataImpl.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "app/document/treecommands/MergeTracks.h"
#include "app/document/treecommands/TreeCommandResources.h"
#include "baseui/AppMessageBox.h"
#include "baseui/CmdUI.h"
#include "baseui/MainFrameI.h"
#include "commonui/Translator.h"
#include "core/FileName.h"
#include "core/Locale.h"
#include "trackbase/TrackTreeAlg.h"
#include "trackio/TrackLoaderI.h"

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

// A merge takes valid points alone, so without one there would be nothing to merge. One hit
// settles it and ends the search.
bool HasValidPoints(const std::vector<int>& ids)
{
    for (int id : ids) {
        const auto track = TrackTreeHolder::Instance().GetTrack(id);
        if (track && track->GetNav().GetValidCount() > 0)
            return true;
    }
    return false;
}

// How far a merge on the worker has come once its points are merged, and once its file is
// built, in percent.
const int MERGED_PERCENT = 40;
const int BUILT_PERCENT = 60;

}  // namespace

// The saver comes from m_saves, so that member must be constructed before m_saveQueue and outlive
// it. There is a single GPX saver, which is why a file of another format becomes a GPX file when
// it is saved.
TracksFileUI::TracksFileUI(FileCommandsUiI& ui, OpenQueueUiI& queueUi)
    : m_saveQueue(std::make_unique<TrackSaveQueue>(*m_saves.GetTrackSaver(TFT_GPX),
                                                   TrackTreeHolder::Instance())),
      m_queue(queueUi),
      m_ui(ui),
      m_checks(ui),
      m_work(BackgroundWork::Instance())
{
    m_openFinished = m_queue.OnOpenFinished().connect(
        [this](const TrackOpenTask& task, TrackFileType type) { OnOpenFinished(task, type); });
    // A merge reads the document from the worker, so a loaded file is held back while that work
    // runs; entering it then would change the tree under the reader.
    m_queue.SetHold([this] { return m_work.IsBusy(); });
}

TracksFileUI::~TracksFileUI() = default;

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
    // A null frame skips the subscriptions but not this call, since EnterFile and OnSaved add to
    // the list.
    m_recent.Create(FIRST_RECENT, LAST_RECENT, frame,
                    [this](const std::wstring& path) { m_queue.OpenFile(path); });
}

void TracksFileUI::OnCommand(unsigned id)
{
    switch (id) {
        case CMD_OPEN: {
            std::vector<std::wstring> paths;
            const int type = m_ui.AskOpenPaths(paths);
            if (type >= 0 && !paths.empty())
                m_queue.OpenFiles(paths, static_cast<TrackFileType>(type));
            break;
        }
        case CMD_SAVE_AS:
            SaveSelectionAs();
            break;
        case CMD_SAVE:
            // One refused file ends the loop: after a cancelled dialog the user is not asked about
            // the files that follow.
            for (int fileId : FilesOf(SelectedIds())) {
                if (!SaveFile(fileId, true))
                    break;
            }
            break;
        case CMD_SAVE_ALL:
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
        // The path is asked for even if the file has one, because this is the save under a new
        // name.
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
    // Both questions come before the merge starts, so a cancel here costs no work and adds no
    // file.
    if (!m_ui.AskSavePath(path) || !m_checks.CheckPathFree(-1, path))
        return;
    // A merge that builds no file has nothing to save and says nothing, as the merge command.
    CreateFileFromTracks(selected, [this, path](int fileId) {
        // A merge that gave nothing reports -1. Otherwise the file is already in the document, and
        // it stays there unsaved if Save refuses it.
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
        if (attr && attr->modified != TrackFileAttr::UNCHANGED)
            return true;
    }
    return false;
}

void TracksFileUI::OnCommandUI(CmdUI* state)
{
    state->Enable(true);
    const unsigned id = state->GetId();
    if (id == CMD_SAVE_ALL) {
        state->Enable(AnyFileUnsaved());
        return;
    }
    if (id != CMD_SAVE_AS && id != CMD_SAVE && id != CMD_EXPORT)
        return;
    const std::vector<int> selected = SelectedIds();
    // The texts below are set for an empty selection too, so a greyed item does not keep the name
    // of an earlier selection.
    state->Enable(!selected.empty());
    if (id == CMD_SAVE)
        state->SetText(FileMenuTexts::SaveText(FilesOf(selected)));
    else if (id == CMD_SAVE_AS)
        state->SetText(FileMenuTexts::SaveAsText(selected, FilesOf(selected)));
}

void TracksFileUI::ShowWarning(const std::wstring& text)
{
    m_ui.ShowMessage(text, AppMessageBox::Ok | AppMessageBox::IconWarning);
}

void TracksFileUI::OnOpenFinished(const TrackOpenTask& task, TrackFileType type)
{
    bool changed = false;
    // The check can refuse the file, which then does not enter the document, or set changed when
    // it altered what was loaded.
    if (m_openCheck && !m_openCheck(task, changed))
        return;
    // The points before a cut are all the file gave: a save writes them as a whole document.
    const bool cutOff = task.GetProgress()->GetStatus() == TrackLoaderI::LS_CUT_OFF;
    // A cut counts as a change: the file enters as CHANGED, so it is offered for saving, and
    // without the worker's prepared parts.
    const int fileId = EnterLoaded(task, type, changed || cutOff);
    // With cutOff set, SaveFile asks for a path instead of taking the one the file was opened
    // from.
    if (const auto attr = TrackTreeHolder::Instance().GetFileAttr(fileId))
        attr->cutOff = cutOff;
}

// Picks the tree that enters the document. A GPX file keeps the tree its reader built; for another
// format the tree comes from a TrackFileBuilder, the worker's while its result still holds, else
// one that is run here on the GUI thread. Returns the new file's id, or -1 when nothing was added.
int TracksFileUI::EnterLoaded(const TrackOpenTask& task, TrackFileType type, bool changed)
{
    // What the worker prepared holds for the points as they were loaded, not once the check
    // changed their times.
    const PreparedFile* prepared = changed ? nullptr : task.GetPrepared();
    if (type == TFT_GPX)
        return EnterFile(*task.GetTreeReader(), *task.GetDataSet(), task.GetPath(), type, changed,
                         prepared);
    // Other formats hold one long track: cut it at its time gaps first.
    if (TrackFileBuilder* cut = prepared ? prepared->GetBuilder() : nullptr)
        return EnterFile(*cut->GetReader(), *cut->GetDataSet(), task.GetPath(), type, changed,
                         prepared);
    TrackFileBuilder builder;
    if (!builder.LoadSingleTrack(*task.GetTreeReader(), *task.GetDataSet()) || !builder.BuildTree())
        return -1;
    // Passed without prepared parts, as those would belong to the worker's tree and not to this
    // one.
    return EnterFile(*builder.GetReader(), *builder.GetDataSet(), task.GetPath(), type, changed);
}

// Enters a file as unchanged. With TFT_UNKNOWN it is taken as one made in the program and becomes
// a GPX file that was never saved.
int TracksFileUI::AddFileToTree(const TrackTreeReaderI& reader, const TrackDataSetI& data,
                                const std::wstring& path, int type, const PreparedFile* prepared)
{
    return EnterFile(reader, data, path, type, false, prepared);
}

int TracksFileUI::EnterFile(const TrackTreeReaderI& reader, const TrackDataSetI& data,
                            const std::wstring& path, int type, bool changed,
                            const PreparedFile* prepared)
{
    TrackTreeHolder& holder = TrackTreeHolder::Instance();
    const std::vector<int> ids = holder.AddFile(reader, data, prepared);
    if (ids.empty())
        return -1;
    // The first id is taken as the file's own, so AddFile has to list the file before its folders
    // and segments.
    const int fileId = ids.front();
    const boost::shared_ptr<TrackFileAttr> attr = holder.GetFileAttr(fileId);
    attr->path = path;
    // A known type means that the file was read from disk, so its path goes to the recent files.
    // TFT_UNKNOWN means that it has no file on disk yet: it gets the GPX type for its first save
    // and stays out of that list.
    if (type != TFT_UNKNOWN) {
        attr->fileType = type;
        attr->modified = changed ? TrackFileAttr::CHANGED : TrackFileAttr::UNCHANGED;
        m_recent.AddSoon(path);
    } else {
        attr->fileType = TFT_GPX;
        attr->modified = TrackFileAttr::NEVER_SAVED;
    }
    TrackInfo::WholeFile loaded;
    holder.GetReader()->GetFile(fileId, loaded);
    // Remembers that the file on disk has points the document left out. A file made here has
    // nothing on disk, so the type is tested first.
    attr->holdsMoreOnDisk = type != TFT_UNKNOWN && loaded.kept && loaded.kept->LeftOutCount() > 0;
    // Named before anyone hears of the file; the tree change that follows tells of the names.
    TrackNaming::UpdateNames({fileId}, TrackNaming::DESCENDANTS, false);
    const auto record = CreateTreeChange();
    // The focus goes to the file alone, while the added ids cover its whole subtree, so one event
    // tells of everything.
    GetTreeChangeRecorder(record)->SetFocusId(fileId);
    GetTreeChangeRecorder(record)->AddAddedIds(ids);
    GEventManagerImpl::Instance().NotifyData(PublishTreeChange(record));
    return fileId;
}

namespace {

// A merge made on the worker: the new file's tree and points, their track objects' parts.
struct MergeResult
{
    TrackFileBuilder builder;
    std::unique_ptr<PreparedFile> prepared;
    // Set at the end of compute. It stays false when the merge was cancelled before the build or
    // gave no tree, and finish then reports -1.
    bool built = false;
};

}  // namespace

// Splits the merge in two: compute reads the document and fills the result, finish enters the
// result into the document and reports the new id. Both lambdas can outlive this call, so they
// share the result by pointer and hold copies of the ids, the name and the callback.
bool TracksFileUI::CreateFileFromTracks(const std::vector<int>& ids, Created created)
{
    TrackTreeHolder& holder = TrackTreeHolder::Instance();
    // The number of points goes to Run as the size of the work. Ids without a track add nothing.
    long long points = 0;
    for (int id : ids) {
        if (const auto track = holder.GetTrack(id))
            points += track->GetPointCount();
    }
    // Fixed before the work starts; it names the built tree and later stands as the path of the
    // unsaved file.
    const std::wstring name = TrackNaming::MergedFileName(ids);
    const auto result = std::make_shared<MergeResult>();
    BackgroundWork::Job job =
        CommandWork::NamedJob(Translator::LoadStr(TreeCommandStringId::MERGE));
    job.compute = [ids, name, result, document = &holder](BackgroundWork::Progress& progress) {
        const std::unique_ptr<MergePlan> plan = MergeTracks(ids, *document);
        progress.Set(MERGED_PERCENT);
        if (progress.IsCancelled() || !result->builder.SetTrackData(plan->merged, name) ||
            !result->builder.BuildTreeFromPlan(*plan))
            return;
        progress.Set(BUILT_PERCENT);
        result->prepared =
            PreparedFile::PrepareMade(*result->builder.GetReader(), *result->builder.GetDataSet(),
                                      [&progress] { return progress.IsCancelled(); });
        result->built = true;
    };
    job.finish = [this, name, result, created] {
        const int fileId = result->built ? AddFileToTree(*result->builder.GetReader(),
                                                         *result->builder.GetDataSet(), name,
                                                         TFT_UNKNOWN, result->prepared.get())
                                         : -1;
        // Called after a failed merge as well, so the caller can drop what it meant to do with the
        // file.
        if (created)
            created(fileId);
    };
    return m_work.Run(std::move(job), points);
}

// True means that the save is queued, not that it is written; done hears that later. On false
// nothing was queued and done is not called, which QuerySaveFiles needs for its count.
bool TracksFileUI::SaveFile(int fileId, bool inPlace, Done done)
{
    const boost::shared_ptr<TrackFileAttr> attr = TrackTreeHolder::Instance().GetFileAttr(fileId);
    if (!attr || !m_checks.CheckPointsToSave(fileId))
        return false;
    std::wstring path = attr->path;
    // A path is asked for when the stored one is a bare name without a folder, when a new name is
    // wanted, when the file is not GPX, so that GPX text does not replace a file of another format
    // unasked, and when the file was cut off.
    if (FileName(path).GetPath().empty() || !inPlace || attr->fileType != TFT_GPX || attr->cutOff) {
        if (!m_ui.AskSavePath(path))
            return false;
    }
    // The checks follow the dialog because they must judge the path that was chosen in the end.
    // Either one can still refuse the save.
    if (!m_checks.ConfirmReplace(fileId, path) || !m_checks.CheckPathFree(fileId, path))
        return false;
    return Save(fileId, path, std::move(done));
}

bool TracksFileUI::Save(int fileId, const std::wstring& path, Done done)
{
    return m_saveQueue->Save(fileId, path,
                             [this, fileId, path, done](const TrackSaveQueue::Result& result) {
                                 // The attributes are updated first, so done finds the file in its
                                 // saved state. FAILED and DROPPED both reach done as false.
                                 OnSaved(fileId, path, result);
                                 if (done)
                                     done(result.outcome == TrackSaveQueue::SAVED);
                             });
}

void TracksFileUI::OnSaved(int fileId, const std::wstring& path,
                           const TrackSaveQueue::Result& result)
{
    // A dropped save shows nothing here: the failure that dropped it has shown its own warning,
    // and one failure can drop many saves.
    if (result.outcome == TrackSaveQueue::FAILED)
        ShowWarning(TextWithReason(FileStringId::NOT_SAVED, result.error));
    if (result.outcome != TrackSaveQueue::SAVED)
        return;
    // A file closed while it was written is on disk all the same.
    if (const boost::shared_ptr<TrackFileAttr> attr =
            TrackTreeHolder::Instance().GetFileAttr(fileId)) {
        attr->path = path;
        attr->fileType = TFT_GPX;
        attr->cutOff = false;
        // The copy was taken at result.changes. If that was 5 and an edit during the writing made
        // it 6, the disk lacks the edit and the file stays CHANGED; if it is still 5, the two
        // agree.
        attr->modified =
            attr->changes == result.changes ? TrackFileAttr::UNCHANGED : TrackFileAttr::CHANGED;
        attr->holdsMoreOnDisk = false;
        GEventManagerImpl::Instance().NotifyInt(fileId);
    }
    // Stands outside the block above, so a file closed during its save is listed as well.
    m_recent.Add(path);
    if (result.pointsLeftOut == 1)
        m_ui.ShowStatus(
            Translator::Format(FileStringId::SAVED_ONE_LEFT_OUT, FileName(path).GetFileName()));
    else if (result.pointsLeftOut > 1)
        m_ui.ShowStatus(
            Translator::Format(FileStringId::SAVED_LEFT_OUT, FileName(path).GetFileName(),
                               Locale::GetIntString(static_cast<int>(result.pointsLeftOut))));
    else
        m_ui.ShowStatus(std::wstring());  // an earlier save's note no longer speaks of this one
}

void TracksFileUI::QuerySaveAll(bool ask, Done done)
{
    std::vector<int> files;
    TrackTreeHolder::Instance().GetReader()->GetIds(TrackTreeElemI::FILE, files);
    QuerySaveFiles(files, ask, std::move(done));
}

namespace {

// The saves of one question: done hears once, after the last of them, whether all were
// written and none was refused a name.
struct SaveBatch
{
    int left = 1;  // the question itself counts until every save is queued
    bool ok = true;
    TracksFileUI::Done done;

    // With two files, left goes from 1 to 3 as they are queued; two saves and the question's own
    // call bring it back to 0, and done runs once. Without the extra 1, a first save that ends
    // while the second file's dialog is open would bring left to 0 too early.
    void Settle(bool saved)
    {
        ok = ok && saved;
        if (--left == 0 && done)
            done(ok);
    }
};

}  // namespace

// Finds the unsaved files among the ids, asks about them if told to, and saves them. done hears
// true when the caller may go on, which includes the answer No, and false after a cancel, a
// refused file or a failed save.
void TracksFileUI::QuerySaveFiles(const std::vector<int>& fileIds, bool ask, Done done)
{
    // A file being written still counts as changed until OnSaved runs, so asking now could name it
    // and save it twice. The whole question starts again once the queue is empty.
    if (m_saveQueue->IsBusy()) {
        m_saveQueue->AfterSaves([this, fileIds, ask, done] { QuerySaveFiles(fileIds, ask, done); });
        return;
    }
    std::vector<int> unsaved;
    std::vector<std::wstring> names;
    for (int id : fileIds) {
        const auto attr = TrackTreeHolder::Instance().GetFileAttr(id);
        if (attr && attr->modified != TrackFileAttr::UNCHANGED) {
            unsaved.push_back(id);
            names.push_back(attr->GetFileName());
        }
    }
    // Holds done by reference, so it must not be called after done is moved into the batch below.
    const auto finish = [&done](bool goOn) {
        if (done)
            done(goOn);
    };
    if (unsaved.empty())
        return finish(true);
    // Where asking is not allowed, the caller goes on as if the answer were No, and nothing is
    // saved.
    if (ask && !m_askingAllowed)
        return finish(true);
    if (ask) {
        const int answer = m_ui.AskSaveUnsaved(names);
        if (answer == AppMessageBox::IdCancel)
            return finish(false);
        if (answer == AppMessageBox::IdNo)
            return finish(true);
    }
    const auto batch = boost::make_shared<SaveBatch>();
    batch->done = std::move(done);
    bool named = true;
    for (int id : unsaved) {
        // Counted before the save is queued and taken back when it is refused, since its callback
        // then never comes.
        ++batch->left;
        if (!SaveFile(id, true, [batch](bool saved) { batch->Settle(saved); })) {
            --batch->left;
            // The remaining files are left unsaved, but those already queued are written, and done
            // hears false after the last of them.
            named = false;
            break;
        }
    }
    // Gives back the question's own share. When the queued saves have all ended by now, this is
    // the call that runs done.
    batch->Settle(named);
}

// Returns true when the file's path was changed, and false when the name is refused, stays the
// same or cannot be given on disk.
bool TracksFileUI::RenameFile(const std::wstring& newName, int fileId)
{
    if (!FileName::IsNameAllowed(newName)) {
        ShowWarning(Translator::LoadStr(FileStringId::FORBIDDEN_CHARACTERS) + L"\n<>:\"/\\|?*\n\n" +
                    Translator::LoadStr(FileStringId::CHOOSE_OTHER_NAME));
        return false;
    }
    const boost::shared_ptr<TrackFileAttr> attr = TrackTreeHolder::Instance().GetFileAttr(fileId);
    if (!attr)
        return false;
    // There is nothing on disk to rename, so the new name simply becomes the path. Having no
    // folder, it makes SaveFile ask for a path later.
    if (attr->modified == TrackFileAttr::NEVER_SAVED) {
        attr->path = newName;
        return true;
    }
    const std::wstring oldPath = attr->path;
    if (newName == oldPath)
        return false;
    const FileName old(oldPath);
    std::wstring newPath = old.GetPath() + newName;
    // Keeps the file's extension, whatever its case. For trip.gpx, the name ride becomes ride.gpx,
    // ride.GPX stays as typed and ride.txt becomes ride.txt.gpx.
    if (!boost::iequals(FileName(newPath).GetExtension(), old.GetExtension()))
        newPath += old.GetExtension();
    // Tested again because the added extension can lead back to the old path, as when trip is
    // typed for trip.gpx.
    if (newPath == oldPath)
        return false;
    std::wstring error;
    // The disk comes first: the attributes and the recent list change after a successful rename,
    // so a failure leaves them naming the file that exists.
    switch (FileRename::Rename(oldPath, newPath, error)) {
        case FileRename::TARGET_EXISTS:
            ShowWarning(Translator::LoadStr(FileStringId::FILE_EXISTS));
            return false;
        case FileRename::FAILED:
            ShowWarning(TextWithReason(FileStringId::NOT_RENAMED, error));
            return false;
        case FileRename::RENAMED:
            break;
    }
    m_recent.Rename(oldPath, newPath);
    attr->path = newPath;
    return true;
}
