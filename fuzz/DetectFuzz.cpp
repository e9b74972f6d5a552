// Format detection of the first bytes, Verify of the whole file with and without a type, and
// the load of whatever format was detected, as for a file opened without a known extension.
#include <cstdlib>

#include "fuzz/FuzzFile.h"
#include "fuzz/FuzzLoad.h"
#include "trackio/LoadManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzFile file("dat");
    const LoadManager& manager = FuzzLoadManager();
    const int headLength = static_cast<int>(std::min<size_t>(size, LoadManager::HEAD_LENGTH));
    const TrackFileType detected = manager.DetectFormat(data, headLength);

    file.Write(data, size);
    TrackFileType verified = TFT_UNKNOWN;
    const TrackLoaderI::LoadStatus status = manager.Verify(file.GetPath(), verified);
    if (size > 0 && verified != detected)
        std::abort();  // Verify must see the same head as DetectFormat
    for (int type = TFT_NMEA; type <= TFT_CSV; ++type) {
        TrackFileType given = static_cast<TrackFileType>(type);
        manager.Verify(file.GetPath(), given);
    }
    if (status == TrackLoaderI::LS_OK)
        FuzzLoadAs(verified, file.GetPath());
    return 0;
}
