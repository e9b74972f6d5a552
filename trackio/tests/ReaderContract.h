#pragma once

#include <cstddef>
#include <string>

#include "trackio/TrackFileType.h"
#include "trackio/TrackLoaderI.h"

class LoadManager;

// What every reader owes whatever file it meets: a status of the list, a reason for a bad
// format, for a file without a track and for a file cut off (which has points), and only points
// that lie on the earth at a time of the calendar. The hostile-file tests and the fuzz targets hold
// each load to it.
struct ContractedLoad
{
    TrackLoaderI::LoadStatus status = TrackLoaderI::LS_UNKNOWN;
    size_t points = 0;
    std::string breach;  // empty when the reader kept its contract
};

// Loads the file as the program does once the user picked its type (LoadManager::Load) into a
// fresh tree and data set. Every value of every loaded point is read back, so
// that a reader that left garbage behind is seen by the sanitizers.
ContractedLoad LoadAsPicked(const LoadManager& manager, TrackFileType type,
                            const std::wstring& path);
