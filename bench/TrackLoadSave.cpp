// Loads a track file of any format through LoadManager, as the main program's open queue does,
// and, when asked, saves it again as GPX through SaveManager, printing the wall time of each
// step and the points' memory. Run by bench/gpx_vs_gpsbabel.sh and
// bench/nmea_load_vs_gpsbabel.py, which measure peak memory from outside.
//
// usage: BrvTrackLoadSave IN [OUT.gpx]
#include <chrono>
#include <cstdio>

#include <boost/make_shared.hpp>

#include "core/LocalPath.h"
#include "trackbase/TrackDataSetImpl.h"
#include "trackbase/TrackTree.h"
#include "trackio/GpxTrackLoader.h"
#include "trackio/LoadManager.h"
#include "trackio/OperationProgress.h"
#include "trackio/SaveManager.h"

namespace {

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s IN [OUT.gpx]\n", argv[0]);
        return 2;
    }
    GpxTrackLoader::PrepareXmlParser();
    const std::wstring in = LocalPath::ToWide(argv[1]);
    LoadManager loadManager;
    TrackTree tree;
    auto dataSet = boost::make_shared<TrackDataSetImpl>();

    const auto loadStart = std::chrono::steady_clock::now();
    const LoadManager::Loaded loaded = loadManager.Load(in, TFT_UNKNOWN, tree.GetCreator(), dataSet,
                                                        boost::make_shared<OperationProgress>());
    const double loadSeconds = SecondsSince(loadStart);
    const int points = dataSet->GetTrackDataI().GetPointCount();
    std::printf("load: status %d, type %d, %d points, %.3f s, points %.1f MB\n", loaded.status,
                loaded.type, points, loadSeconds, points * sizeof(TrackPoint) / 1048576.0);
    if (loaded.status != TrackLoaderI::LS_OK)
        return 1;
    if (argc < 3)
        return 0;

    SaveManager saveManager;
    std::vector<int> files;
    tree.GetReader()->GetIds(TrackTreeElemI::FILE, files);
    const auto saveStart = std::chrono::steady_clock::now();
    const TrackSaverI::SaveStatus saved = saveManager.GetTrackSaver(TFT_GPX)->SaveTrack(
        LocalPath::ToWide(argv[2]), tree.GetReader(), files.front(), dataSet);
    std::printf("save: status %d, %.3f s\n", saved, SecondsSince(saveStart));
    return saved == TrackSaverI::SS_OK ? 0 : 1;
}
