// Loads one track file through LoadManager, as the main program's open queue does, and
// prints the number of points, the wall time of the load and the process's peak memory.
//
//   NmeaLoadBench FILE
#include <sys/resource.h>

#include <chrono>
#include <cstdio>

#include <boost/make_shared.hpp>

#include "core/String.h"
#include "trackbase/TrackDataSetImpl.h"
#include "trackbase/TrackTree.h"
#include "trackio/LoadManager.h"
#include "trackio/OperationProgress.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    const std::wstring path = String::Utf8ToWide(argv[1]);
    const auto start = std::chrono::steady_clock::now();
    LoadManager manager;
    TrackFileType type = TFT_UNKNOWN;
    TrackLoaderI::LoadStatus status = manager.Verify(path, type);
    TrackTree tree;
    auto dataSet = boost::make_shared<TrackDataSetImpl>();
    if (status == TrackLoaderI::LS_OK)
        status = manager.GetTrackLoader(type)->OpenTrack(path, tree.GetCreator(), dataSet,
                                                         boost::make_shared<OperationProgress>());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    size_t points = 0;
    for (const auto& track : dataSet->GetAll())
        points += track.second->points.size();
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    std::printf("status %d, type %d, %zu points, %.3f s, peak %.1f MB, points %.1f MB\n",
                static_cast<int>(status), static_cast<int>(type), points, seconds,
                usage.ru_maxrss / 1024.0, points * sizeof(TrackPoint) / 1048576.0);
    return status == TrackLoaderI::LS_OK ? 0 : 1;
}
