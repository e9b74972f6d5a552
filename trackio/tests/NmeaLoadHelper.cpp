/*
 * Runs one file through LoadManager for the loader tests and gathers status, type, reason and
 * track in one value.
 */
#include "NmeaLoadHelper.h"

#include <boost/make_shared.hpp>

#include "TestFiles.h"
#include "trackbase/TrackDataSetImpl.h"
#include "trackbase/TrackTree.h"
#include "trackio/LoadManager.h"

LoadedFile LoadTrackFile(const std::string& path, boost::shared_ptr<OperationProgressI> progress)
{
    TrackTree tree;
    auto dataSet = boost::make_shared<TrackDataSetImpl>();
    const LoadManager::Loaded load = LoadManager().Load(TestFiles::Wide(path), TFT_UNKNOWN,
                                                        tree.GetCreator(), dataSet, progress);
    LoadedFile loaded;
    loaded.status = load.status;
    loaded.type = load.type;
    loaded.errorDesc = load.reason;
    const auto tracks = dataSet->GetAll();
    // With no track, or with several, the pointer stays empty, so a test must check it before
    // reading points.
    if (tracks.size() == 1)
        loaded.track = tracks.begin()->second;
    return loaded;
}
