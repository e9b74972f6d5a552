/*
 * Rebuilds the structure of whole files in three stages that share one RestructureRun.
 * RestructureSelectedFiles settles the files and thresholds and takes hold of the points, Build
 * makes each new structure beside the tree, and Finish puts the results into the tree and
 * announces them as one change. Build works through the files in order and stops at the first
 * failure, so the count it leaves tells Finish which entries are complete.
 */
#include "app/document/treecommands/RestructureSelectedFiles.h"

#include <memory>
#include <vector>

#include "app/document/bus/CommandWork.h"
#include "app/document/bus/GEventManagerImpl.h"
#include "app/document/model/PreparedFile.h"
#include "app/document/model/TrackFileBuilder.h"
#include "app/document/tree/TrackTreeEventDataImpl.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "app/document/treecommands/RebuildTreeSettings.h"
#include "app/document/treecommands/RestructureUiI.h"
#include "app/document/treecommands/TreeCommandResources.h"
#include "baseui/AppMessageBox.h"
#include "commonui/Translator.h"
#include "trackbase/TrackTreeAlg.h"

namespace {

// The selected ids when all are files; else, when the user agrees, the files holding them.
bool FilesToRestructure(RestructureUiI& ui, std::vector<int>& ids)
{
    const TrackTreeReaderI& reader = *TrackTreeHolder::Instance().GetReader();
    for (int id : ids) {
        // An id without an element counts as not a file, so it leads to the question too.
        const TrackTreeElemI* elem = reader.GetElem(id);
        if (elem && elem->GetType() == TrackTreeElemI::FILE)
            continue;
        const int answer = ui.ShowMessage(Translator::LoadStr(TreeCommandStringId::FILES_ONLY),
                                          AppMessageBox::YesNo | AppMessageBox::IconQuestion);
        if (answer != AppMessageBox::IdYes)
            return false;
        // The assignment replaces the vector this loop runs over, so the loop must end right after
        // it. The question is therefore asked once at most.
        ids = TrackTreeAlg(&reader).GetParentFileIds(ids);
        break;
    }
    return true;
}

// One file's new structure, built on the worker from the points it shares.
struct RebuiltFile
{
    int id;
    // Holding the data set here keeps the points alive while the worker reads them.
    boost::shared_ptr<const TrackDataSetImpl> points;
    std::unique_ptr<TrackFileBuilder> builder;
    std::unique_ptr<PreparedFile> prepared;
};

struct RestructureRun
{
    std::vector<int> files;
    // The file of the current track, not the track itself: a current segment or folder may be gone
    // after the rebuild, while its file keeps its id.
    int current = 0;
    int segThreshold = 0;
    int folderThreshold = 0;
    bool keepBreaks = false;
    std::vector<RebuiltFile> rebuilt;
    // The files built before one failed; all of them when none did.
    size_t built = 0;
    long long points = 0;
};

// Reads the shared points only.
void Build(RestructureRun& run, BackgroundWork::Progress& progress)
{
    const TrackTreeReaderI& reader = *TrackTreeHolder::Instance().GetReader();
    for (RebuiltFile& file : run.rebuilt) {
        // Cancelling is looked at before each file and, through the callback below, while a file
        // is being prepared.
        if (progress.IsCancelled())
            return;
        file.builder = std::make_unique<TrackFileBuilder>();
        file.builder->SetSegThreshold(run.segThreshold);
        file.builder->SetFolderThreshold(run.folderThreshold);
        // A failure ends the whole loop without counting the file. If the third of five fails,
        // built stays 2 and Finish replaces the first two only.
        if (!file.builder->LoadFromFile(file.id, reader, *file.points, run.keepBreaks) ||
            !file.builder->BuildTree())
            return;
        file.prepared =
            PreparedFile::PrepareMade(*file.builder->GetReader(), *file.builder->GetDataSet(),
                                      [&progress] { return progress.IsCancelled(); });
        // Counted only once builder and prepared are both set, since Finish uses both for every
        // entry below built.
        ++run.built;
        progress.Set(100.0 * run.built / run.rebuilt.size());
    }
}

void Finish(RestructureRun& run, RestructureUiI& ui)
{
    TrackTreeHolder& holder = TrackTreeHolder::Instance();
    std::vector<int> created, removed;
    for (size_t k = 0; k < run.built; ++k) {
        const RebuiltFile& file = run.rebuilt[k];
        std::vector<int> oldIds, newIds;
        // The old descendants must be read before ReplaceContent and the new ones after it, as the
        // tree holds only one of the two sets at a time.
        TrackTreeAlg(holder.GetReader().get()).GetDescendantsIds(file.id, oldIds);
        holder.ReplaceContent(file.id, *file.builder->GetReader(), *file.builder->GetDataSet(),
                              file.prepared.get());
        TrackTreeAlg(holder.GetReader().get()).GetDescendantsIds(file.id, newIds);
        removed.insert(removed.end(), oldIds.begin(), oldIds.end());
        created.insert(created.end(), newIds.begin(), newIds.end());
    }
    // The files before the failed one keep their new structure; the message tells that the rest
    // were left as they were.
    if (run.built < run.rebuilt.size())
        ui.ShowMessage(Translator::LoadStr(TreeCommandStringId::SPLIT_ERROR), AppMessageBox::Ok);
    const auto record = CreateTreeChange();
    GetTreeChangeRecorder(record)->AddAddedIds(created);
    GetTreeChangeRecorder(record)->AddRemovedIds(removed);
    // The files themselves stay in the tree under their ids, so they are reported as changed, not
    // as removed and added.
    GetTreeChangeRecorder(record)->AddChangedIds(run.files);
    GEventManagerImpl::Instance().NotifyData(PublishTreeChange(record));
    if (run.current > 0 && holder.GetReader()->GetElem(run.current))
        TracksStateHolderImpl::Instance().SetActiveTrack(run.current);
}

}  // namespace

bool RestructureSelectedFiles(RestructureUiI& ui, CommandWork& work)
{
    TracksStateHolderImpl& state = TracksStateHolderImpl::Instance();
    const auto run = std::make_shared<RestructureRun>();
    state.GetTracksState().GetActiveTracks(run->files);
    // The order matters: an empty selection or busy work ends the command before the user is asked
    // anything, and the settings dialog comes only after the question about whole files.
    if (run->files.empty() || work.IsBusy() || !FilesToRestructure(ui, run->files) ||
        !ui.AskRebuildSettings())
        return false;
    // Made after the dialog has closed, because an option reads its value at the first Get and
    // must find what OK stored.
    RebuildTreeSettings settings;
    run->segThreshold = settings.segThreshold.Get();
    run->folderThreshold = settings.folderThreshold.Get();
    run->keepBreaks = settings.keepBreaks.Get();
    TrackTreeHolder& holder = TrackTreeHolder::Instance();
    run->current = holder.GetFileId(state.GetTracksState().GetCurrentTrack());
    for (int fileId : run->files) {
        // A file without a track or points has nothing to split and gets no entry in rebuilt.
        const boost::shared_ptr<TrackI> track = holder.GetTrack(fileId);
        if (!track || track->GetPointCount() == 0)
            continue;
        run->rebuilt.push_back({fileId, holder.ShareDataSet(fileId), nullptr, nullptr});
        run->points += track->GetPointCount();
    }
    BackgroundWork::Job job =
        CommandWork::NamedJob(Translator::LoadStr(TreeCommandStringId::RESTRUCTURE));
    // Both functions hold the run by shared pointer, so it outlives this call until the job is
    // done with it. The ui is held by plain pointer and must itself live until finish has run.
    job.compute = [run](BackgroundWork::Progress& progress) { Build(*run, progress); };
    job.finish = [run, dialogs = &ui] { Finish(*run, *dialogs); };
    return work.Run(std::move(job), run->points);
}
