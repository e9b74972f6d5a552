#include "NmeaLoadHelper.h"

#include <boost/make_shared.hpp>

#include "TestFiles.h"
#include "trackbase/TrackDataSetImpl.h"
#include "trackbase/TrackTree.h"
#include "trackio/LoadManager.h"

LoadedFile LoadTrackFile(const std::string& path, boost::shared_ptr<OperationProgressI> progress)
{
    LoadedFile loaded;
    LoadManager manager;
    TrackFileType type = TFT_UNKNOWN;
    loaded.status = manager.Verify(TestFiles::Wide(path), type);
    loaded.type = type;
    if (loaded.status != TrackLoaderI::LS_OK)
        return loaded;
    TrackTree tree;
    auto dataSet = boost::make_shared<TrackDataSetImpl>();
    TrackLoaderI* loader = manager.GetTrackLoader(type);
    loaded.status = loader->OpenTrack(TestFiles::Wide(path), tree.GetCreator(), dataSet, progress);
    loaded.errorDesc = loader->GetErrorDesc();
    const auto tracks = dataSet->GetAll();
    if (tracks.size() == 1)
        loaded.track = tracks.begin()->second;
    return loaded;
}
