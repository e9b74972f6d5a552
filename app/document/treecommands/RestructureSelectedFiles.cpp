#include "app/document/treecommands/RestructureSelectedFiles.h"

#include <vector>

#include "app/document/bus/GEventManagerImpl.h"
#include "app/document/files/FileResources.h"
#include "app/document/tree/TrackTreeEventDataImpl.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "app/document/treecommands/RebuildTreeSettings.h"
#include "app/document/treecommands/RestructureUiI.h"
#include "app/document/treecommands/TrackFileBuilder.h"
#include "baseui/AppMessageBox.h"
#include "commonui/Translator.h"
#include "trackbase/TrackTreeAlg.h"

namespace {

// The selected ids when all are files; else, when the user agrees, the files holding them.
bool FilesToRestructure(RestructureUiI& ui, std::vector<int>& ids)
{
    const TrackTreeReaderI& reader = *TrackTreeHolder::Instance().GetReader();
    for (int id : ids) {
        const TrackTreeElemI* elem = reader.GetElem(id);
        if (elem && elem->GetType() == TrackTreeElemI::FILE)
            continue;
        const int answer = ui.ShowMessage(Translator::LoadStr(FileStringId::FILES_ONLY),
                                          AppMessageBox::YesNo | AppMessageBox::IconQuestion);
        if (answer != AppMessageBox::IdYes)
            return false;
        ids = TrackTreeAlg(&reader).GetParentFileIds(ids);
        break;
    }
    return true;
}

}  // namespace

void RestructureSelectedFiles(RestructureUiI& ui)
{
    TracksStateHolderImpl& state = TracksStateHolderImpl::Instance();
    std::vector<int> files;
    state.GetTracksState().GetActiveTracks(files);
    if (files.empty() || !FilesToRestructure(ui, files) || !ui.AskRebuildSettings())
        return;
    RebuildTreeSettings settings;
    TrackTreeHolder& holder = TrackTreeHolder::Instance();
    const int current = holder.GetFileId(state.GetTracksState().GetCurrentTrack());
    std::vector<int> created, removed;
    for (int fileId : files) {
        const boost::shared_ptr<TrackI> track = holder.GetTrack(fileId);
        if (!track || track->GetPointCount() == 0)
            continue;
        TrackFileBuilder builder;
        builder.SetSegThreshold(settings.segThreshold.Get());
        builder.SetFolderThreshold(settings.folderThreshold.Get());
        if (!builder.LoadFromFile(fileId, *holder.GetReader(), *holder.ShareDataSet(fileId),
                                  settings.keepBreaks.Get()) ||
            !builder.BuildTree()) {
            ui.ShowMessage(Translator::LoadStr(FileStringId::SPLIT_ERROR), AppMessageBox::Ok);
            break;
        }
        std::vector<int> oldIds, newIds;
        TrackTreeAlg(holder.GetReader().get()).GetDescendantsIds(fileId, oldIds);
        holder.ReplaceContent(fileId, *builder.GetReader(), *builder.GetDataSet());
        TrackTreeAlg(holder.GetReader().get()).GetDescendantsIds(fileId, newIds);
        removed.insert(removed.end(), oldIds.begin(), oldIds.end());
        created.insert(created.end(), newIds.begin(), newIds.end());
    }
    const auto record = CreateTreeChange();
    GetTreeChangeRecorder(record)->AddAddedIds(created);
    GetTreeChangeRecorder(record)->AddRemovedIds(removed);
    GetTreeChangeRecorder(record)->AddChangedIds(files);
    GEventManagerImpl::Instance().NotifyData(PublishTreeChange(record));
    if (current > 0 && holder.GetReader()->GetElem(current))
        state.SetActiveTrack(current);
}
