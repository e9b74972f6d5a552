#pragma once

#include <string>

#include <boost/shared_ptr.hpp>

#include "trackbase/TrackData.h"
#include "trackio/TrackFileType.h"
#include "trackio/TrackLoaderI.h"

class OperationProgressI;

// A file loaded as the main program does it: checked and detected by LoadManager, then read
// by the detected loader into a fresh tree and data set.
struct LoadedFile
{
    TrackLoaderI::LoadStatus status = TrackLoaderI::LS_UNKNOWN;
    int type = 0;                        // the detected TrackFileType
    boost::shared_ptr<TrackData> track;  // the one track, empty without
    std::wstring errorDesc;              // the reason, if Verify or the loader gave one
};

LoadedFile LoadTrackFile(const std::string& path,
                         boost::shared_ptr<OperationProgressI> progress = nullptr);
