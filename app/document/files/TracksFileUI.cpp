#include "app/document/files/TracksFileUI.h"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/make_shared.hpp>

#include "app/document/bus/FrameTick.h"
#include "app/document/bus/GEventManagerImpl.h"
#include "app/document/export/ExportResources.h"
#include "app/document/files/FileRename.h"
#include "app/document/files/FileResources.h"
#include "app/document/model/PreparedFile.h"
#include "app/document/model/TrackFileBuilder.h"
#include "app/document/tree/TrackNaming.h"
#include "app/document/tree/TrackTreeEventDataImpl.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/document/treecommands/MergeTracks.h"
#include "app/document/treecommands/TreeCommandResources.h"
#include "baseui/AppMessageBox.h"
#include "commonui/MruHelper.h"
#include "commonui/Translator.h"
#include "core/FileName.h"
#include "core/Locale.h"
#include "core/TnvException.h"
#include "trackio/TrackLoaderI.h"

namespace {

const size_t LONG_NAME = 30;

}  // namespace

TracksFileUI::TracksFileUI(FileCommandsUiI& ui, OpenQueueUiI& queueUi)
    : m_saveQueue(std::make_unique<TrackSaveQueue>(*m_saves.GetTrackSaver(TFT_GPX),
                                                   TrackTreeHolder::Instance())),
      m_queue(queueUi),
      m_ui(ui),
      m_work(BackgroundWork::Instance())
{
    m_openFinished = m_queue.OnOpenFinished().connect(
        [this](const TrackOpenTask& task, TrackFileType type) { OnOpenFinished(task, type); });
    m_tick = ConnectFrameTick([this] { AddRecentNow(); });
    m_queue.SetHold([this] { return m_work.IsBusy(); });
}

// A window closed on the tick after an open still keeps the file in the recent list.
TracksFileUI::~TracksFileUI()
{
    // At exit the settings may already be gone, and a destructor must not throw.
    try {
        WriteRecentSoon();
    } catch (TnvException* e) {
        delete e;
    }
}

void TracksFileUI::ShowWarning(const std::wstring& text)
{
    m_ui.ShowMessage(text, AppMessageBox::Ok | AppMessageBox::IconWarning);
}

void TracksFileUI::AddRecent(const std::wstring& path)
{
    if (m_mru)
        m_mru->AddFilename(path);
}

void TracksFileUI::AddRecentSoon(const std::wstring& path)
{
    m_recentSoon.push_back(path);
    m_recentWaited = false;
}

// The tick that merged the file calls this too, after the merge: the paths wait for the next.
void TracksFileUI::AddRecentNow()
{
    if (m_recentSoon.empty())
        return;
    if (!m_recentWaited) {
        m_recentWaited = true;
        return;
    }
    WriteRecentSoon();
}

void TracksFileUI::WriteRecentSoon()
{
    if (m_recentSoon.empty())
        return;
    std::vector<std::wstring> paths;
    paths.swap(m_recentSoon);
    if (m_mru)
        m_mru->AddFilenames(paths);
}

void TracksFileUI::OnOpenFinished(const TrackOpenTask& task, TrackFileType type)
{
    bool changed = false;
    if (m_openCheck && !m_openCheck(task, changed))
        return;
    // The points before a cut are all the file gave: a save writes them as a whole document.
    const bool cutOff = task.GetProgress()->GetStatus() == TrackLoaderI::LS_CUT_OFF;
    const int fileId = EnterLoaded(task, type, changed || cutOff);
    if (const auto attr = TrackTreeHolder::Instance().GetFileAttr(fileId))
        attr->cutOff = cutOff;
}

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
    return EnterFile(*builder.GetReader(), *builder.GetDataSet(), task.GetPath(), type, changed);
}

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
    const int fileId = ids.front();
    const boost::shared_ptr<TrackFileAttr> attr = holder.GetFileAttr(fileId);
    attr->path = path;
    if (type != TFT_UNKNOWN) {
        attr->fileType = type;
        attr->modified = changed ? TrackFileAttr::CHANGED : TrackFileAttr::UNCHANGED;
        AddRecentSoon(path);
    } else {
        attr->fileType = TFT_GPX;
        attr->modified = TrackFileAttr::NEVER_SAVED;
    }
    TrackInfo::WholeFile loaded;
    holder.GetReader()->GetFile(fileId, loaded);
    attr->holdsMoreOnDisk = type != TFT_UNKNOWN && loaded.kept && loaded.kept->LeftOutCount() > 0;
    // Named before anyone hears of the file; the tree change that follows tells of the names.
    TrackNaming::UpdateNames({fileId}, TrackNaming::DESCENDANTS, false);
    const auto record = CreateTreeChange();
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
    bool built = false;
};

}  // namespace

bool TracksFileUI::CreateFileFromTracks(const std::vector<int>& ids, Created created)
{
    TrackTreeHolder& holder = TrackTreeHolder::Instance();
    long long points = 0;
    for (int id : ids) {
        if (const auto track = holder.GetTrack(id))
            points += track->GetPointCount();
    }
    const std::wstring name = TrackNaming::MergedFileName(ids);
    const auto result = std::make_shared<MergeResult>();
    BackgroundWork::Job job =
        CommandWork::NamedJob(Translator::LoadStr(TreeCommandStringId::MERGE));
    job.compute = [ids, name, result, document = &holder](BackgroundWork::Progress& progress) {
        const std::unique_ptr<MergePlan> plan = MergeTracks(ids, *document);
        progress.Set(40);
        if (progress.IsCancelled() || !result->builder.SetTrackData(plan->merged, name) ||
            !result->builder.BuildTreeFromPlan(*plan))
            return;
        progress.Set(60);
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
        if (created)
            created(fileId);
    };
    return m_work.Run(std::move(job), points);
}

bool TracksFileUI::SaveFile(int fileId, bool inPlace, Done done)
{
    const boost::shared_ptr<TrackFileAttr> attr = TrackTreeHolder::Instance().GetFileAttr(fileId);
    if (!attr || !CheckPointsToSave(fileId))
        return false;
    std::wstring path = attr->path;
    if (FileName(path).GetPath().empty() || !inPlace || attr->fileType != TFT_GPX || attr->cutOff) {
        if (!m_ui.AskSavePath(path))
            return false;
    }
    if (!ConfirmReplace(fileId, path) || !CheckPathFree(fileId, path))
        return false;
    return Save(fileId, path, std::move(done));
}

bool TracksFileUI::Save(int fileId, const std::wstring& path, Done done)
{
    return m_saveQueue->Save(fileId, path,
                             [this, fileId, path, done](const TrackSaveQueue::Result& result) {
                                 OnSaved(fileId, path, result);
                                 if (done)
                                     done(result.outcome == TrackSaveQueue::SAVED);
                             });
}

void TracksFileUI::OnSaved(int fileId, const std::wstring& path,
                           const TrackSaveQueue::Result& result)
{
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
        attr->modified =
            attr->changes == result.changes ? TrackFileAttr::UNCHANGED : TrackFileAttr::CHANGED;
        attr->holdsMoreOnDisk = false;
        GEventManagerImpl::Instance().NotifyInt(fileId);
    }
    AddRecent(path);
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

    void Settle(bool saved)
    {
        ok = ok && saved;
        if (--left == 0 && done)
            done(ok);
    }
};

}  // namespace

void TracksFileUI::QuerySaveFiles(const std::vector<int>& fileIds, bool ask, Done done)
{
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
    const auto finish = [&done](bool goOn) {
        if (done)
            done(goOn);
    };
    if (unsaved.empty())
        return finish(true);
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
        ++batch->left;
        if (!SaveFile(id, true, [batch](bool saved) { batch->Settle(saved); })) {
            --batch->left;
            named = false;
            break;
        }
    }
    batch->Settle(named);
}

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
    if (attr->modified == TrackFileAttr::NEVER_SAVED) {
        attr->path = newName;
        return true;
    }
    const std::wstring oldPath = attr->path;
    if (newName == oldPath)
        return false;
    const FileName old(oldPath);
    std::wstring newPath = old.GetPath() + newName;
    if (!boost::iequals(FileName(newPath).GetExtension(), old.GetExtension()))
        newPath += old.GetExtension();
    if (newPath == oldPath)
        return false;
    std::wstring error;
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
    if (m_mru) {
        m_mru->RemoveFilename(oldPath);
        m_mru->AddFilename(newPath);
    }
    attr->path = newPath;
    return true;
}

std::wstring TracksFileUI::ShortName(const std::wstring& path)
{
    const std::wstring name = FileName(path).GetFileName();
    if (name.size() <= LONG_NAME)
        return name;
    return name.substr(0, 12) + L"..." + name.substr(name.size() - 15);
}
