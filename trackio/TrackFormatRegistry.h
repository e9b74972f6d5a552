#pragma once

#include <memory>
#include <vector>

#include "trackio/TrackFileType.h"

class TrackLoaderI;
class TrackSaverI;

// One row per track file format: how to make its loader and its saver, and the largest file
// its loader accepts. LoadManager and SaveManager build themselves from these rows, so a new
// format is its loader/saver files plus one row in TrackFormatRegistry.cpp.
struct TrackFormatRow
{
    TrackFileType type;
    // Null when the format has no reader (or no saver registered in SaveManager).
    std::unique_ptr<TrackLoaderI> (*makeLoader)();
    std::unique_ptr<TrackSaverI> (*makeSaver)();
    // Files above this many bytes are refused by LoadManager::Verify; 0 for no limit.
    long long maxFileSize;
};

// Every row, in the order the managers create their loaders and savers.
const std::vector<TrackFormatRow>& TrackFormatRows();

// The row of a type, or null.
const TrackFormatRow* FindTrackFormatRow(TrackFileType type);
